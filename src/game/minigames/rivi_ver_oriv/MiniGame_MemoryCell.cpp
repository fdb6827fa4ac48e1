/*
 * Runs one card of the board: its face, its answer to a tap and the events that report it. The
 * loader creates the card, may hide a pet in it, and sets Selected when its group's turn comes. A
 * tap is judged by Selected, not by Usable, so a pet of a later group counts as wrong. Score,
 * level and the next board are left to the loader.
 */
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCell.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/Pieces.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryLoader.h"
#include "game/services/Audio_Manager.h"

namespace tov::memory
{
void MiniGame_MemoryCell::Initialize(MiniGame_MemoryLoader& game)
{
    _loader = game;
    _button->Clicked.Add(*this, &MiniGame_MemoryCell::OnClickListener);
    ToggleCellDisplay(false, false);
    GetObject().SetScale(0);
    ToggleApparition();
}

void MiniGame_MemoryCell::HidePet(const MiniGame_MemoryCellFill& group)
{
    Usable = true;
    _usableColor = group._fillColor;
    _animalImage->SetSprite(group._petSprite);
}

void MiniGame_MemoryCell::ToggleCellDisplay(bool show, bool effect)
{
    // White leaves the back untinted; the group's colour would otherwise stay on it.
    _image->SetSprite(show ? _activeSprite : _idleSprite).SetColor(show ? _usableColor : palette::White);
    _animalImage->GetObject().SetActive(show);
    if (!effect)
        return;
    // The picture alone, so that the card stays as easy to hit while it turns.
    minigame::ScaleTwice(_image->GetObject(), 0.2f, 0.1f, 1, 0.2f);
    PlaySound("CardShuffle");
}

void MiniGame_MemoryCell::ToggleButtonInteraction(bool active)
{
    _button->SetInteractable(active);
}

void MiniGame_MemoryCell::ToggleApparition()
{
    minigame::TogglePop(GetObject());
}

void MiniGame_MemoryCell::OnClickListener()
{
    if (!_loader->CanInteract() || _clicked)
        return;
    if (Selected)
    {
        ToggleCellDisplay(true, false);
        minigame::ScaleTwice(_image->GetObject(), 0.6f, 0.05f, 1, 0.15f);
        PlaySound("CardFound");
    }
    else
    {
        _image->SetSprite(_uncorrectSprite);
        tween::ShakePosition(_image->GetObject(), 30, 0.3f, {.vibrato = 15});
        PlaySound("CardMistake");
    }
    // Set before the event, so that listeners already see the card as clicked. After a loss
    // ChangeLevelRoutine shows only unclicked pets, and so leaves a wrong face as it is.
    _clicked = true;
    ToggleButtonInteraction(false);
    (Selected ? OnClickUsable : OnClickNotUsable).Raise(minigame::ScreenPositionOf(GetObject()));
}
} // namespace tov::memory

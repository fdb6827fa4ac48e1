/*
 * Keeps one player's marker in step with score, combo and rank. Score flashes and combo tints
 * share the same fill image, so a flag holds flashes back while a combo lasts. The local player
 * and the others differ in colours, scale and crown, which makes _isLocalPlayer a value to set
 * before the start.
 */
#include "game/arena/hud/SliderElement.h"

#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/arena/minigame/WordDisplayer.h"

namespace tov
{
void SliderElement::OnStart()
{
    // Saved before any tint runs, since the flash and the end of a combo both fade back to it.
    Colors().first = _fillImage->_color;
    _crownAnimator = crown->GetObject().Get<Animator>();
    if (_isLocalPlayer)
    {
        circle->_color = _localPlayerCircleColor;
        youTxt->_color = _localPlayerYouTxtColor;
        return;
    }
    circle->_color = random::Pick(_randomColors);
    youTxt->GetObject().SetActive(false);
    handle->GetObject().SetScale(0.7f);
    if (_crownAnimator)
        _crownAnimator->SetEnabled(false);
}

void SliderElement::ValueUpdated()
{
    // The search is repeated at each score until a game is found, and then the combo handler is
    // added once.
    if (!_miniGame)
    {
        _miniGame = World::Get().Find<MiniGame>();
        if (_miniGame)
            _miniGame->ComboCountUpdate.Add(*this, &SliderElement::HandleCombo);
    }
    if (!_inCombo)
        tween::Sequence(*_fillImage)
            .Then(tween::Tint(*_fillImage, Colors().valueUpdated, 0.5f))
            .Then(tween::Tint(*_fillImage, Colors().first, 0.5f));
}

void SliderElement::HandleCombo(int count)
{
    if (count > 1)
    {
        _inCombo = true;
        // A flash still running would go on to tint the fill back to its first colour.
        tween::Kill(*_fillImage);
        tween::Tint(*_fillImage, Colors().combo, 0.75f);
    }
    else if (count == 0 && std::exchange(_inCombo, false))
    {
        tween::Tint(*_fillImage, Colors().first, 0.5f);
    }
}

void SliderElement::UpdateRank(int rank, bool showTextUpdate)
{
    if (std::exchange(_rank, rank) == rank)
        return;
    rankTxt->SetText(std::to_string(rank));
    // The local crown is not switched off on losing the lead, so that its Disable trigger can
    // still play.
    if (rank == 1 || !_isLocalPlayer)
        crown->GetObject().SetActive(rank == 1);
    if (_isLocalPlayer)
        UpdateLocalCrown(showTextUpdate);
    // Among four siblings rank 1 gets index 3, the last, and rank 4 gets index 0.
    GetObject().SetSiblingIndex(std::max(GetObject().Parent()->ChildCount() - rank, 0));
}

void SliderElement::UpdateLocalCrown(bool showTextUpdate)
{
    const bool isFirst = _rank == 1;
    if (_crownAnimator && _crownAnimator->IsLive())
        _crownAnimator->SetTrigger(isFirst ? "Enable" : "Disable");
    // Words mark taking or losing the lead; a move from second to third says nothing.
    if (showTextUpdate && (isFirst || _wasFirst))
        ShowWord(isFirst ? WordType::WIN_FIRST_POSITION : WordType::LOSE_FIRST_POSITION);
    _wasFirst = isFirst;
}
} // namespace tov

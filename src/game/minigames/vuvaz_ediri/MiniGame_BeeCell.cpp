/*
 * Takes a cell from empty to filled and back. Activate fills it and starts DisplayRoutine, which
 * counts _displayTime down; taps lengthen that same countdown, and the last one stops it.
 * _activable keeps the game from filling a cell twice, while _interactable shuts out taps during
 * the closing effects.
 */
#include "game/minigames/vuvaz_ediri/MiniGame_BeeCell.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/Pieces.h"
#include "game/minigames/vuvaz_ediri/MiniGame_Bee.h"
#include "game/services/Audio_Manager.h"

namespace tov::bee
{
namespace
{
constexpr float SecondsPerTap = 0.5f;
constexpr float SwarmDelay = 1.5f;
// Honey this close to running out wobbles, so that the player sees which cell to tap first.
constexpr float HurrySeconds = 1.2f;
} // namespace

void MiniGame_BeeCell::Initialize(MiniGame_Bee& game)
{
    _loader = game;
    _interactable = true;
    _button->Clicked.Add(*this, &MiniGame_BeeCell::OnClickListener);
    game.OnStopGame.Add(*this, &MiniGame_BeeCell::StopDisplayRoutine);
    ShowEmpty();
    // The scale must be 0 before the toggle, which pops a hidden cell in but a shown one out.
    GetObject().SetScale(0);
    ToggleApparition(false);
}

void MiniGame_BeeCell::ToggleApparition(bool destroy)
{
    Object& cell = GetObject();
    const Tween pop = minigame::TogglePop(cell);
    if (destroy)
        pop.OnComplete([&cell] { cell.Destroy(); });
}

void MiniGame_BeeCell::Activate(float displayTime)
{
    // Two countdowns must not run at once, as both would take time off _displayTime.
    StopDisplayRoutine();
    // The picture alone, so that the cell stays as easy to hit while it pops.
    minigame::ScaleTwice(_image->GetObject(), 0.2f, 0.1f, 1, 0.2f);
    _activable = true;
    RandomHoney();
    _displayTime = displayTime;
    _display = Start(DisplayRoutine());
}

void MiniGame_BeeCell::RandomHoney()
{
    const int count = static_cast<int>(_cellHoneySpriteList.size());
    // The upper bound has to be left out, or the index would pass the end of the list. With five
    // pictures the entry is 1 to 4, where 4 is red; without red cells it is 1 to 3.
    const int entry = random::Range(1, _loader->RedCellCancel() ? count - 1 : count);
    _image->SetSprite(_cellHoneySpriteList[entry]);
    _type = entry == count - 1 ? BeeCellType::RED : BeeCellType::HONEY;
    _currentLife = _type == BeeCellType::RED ? RedCellTaps : entry;
}

Routine MiniGame_BeeCell::DisplayRoutine()
{
    for (; _displayTime > 0; _displayTime -= Time::Delta())
    {
        // The wobble lasts for the time left when it starts. If a tap adds time but leaves less
        // than HurrySeconds, a new wobble starts once the old one ends.
        if (_type == BeeCellType::HONEY && _displayTime < HurrySeconds && !_hurry.IsActive())
            _hurry = tween::ShakeRotation(_image->GetObject(), 10, _displayTime, {.vibrato = 14, .fadeOut = false});
        co_await NextFrame();
    }

    // Read before ShowEmpty, which sets the type back to EMPTY.
    const bool wasRed = _type == BeeCellType::RED;
    ShowEmpty();
    if (wasRed)
        After(SwarmDelay, [this] { _loader->CreateBee(GetObject().Position()); });
    else if (_loader->CanRoutinesRun())
        Miss();
}

void MiniGame_BeeCell::ShowEmpty()
{
    _hurry.Kill();
    _image->SetSprite(_cellHoneySpriteList.front());
    _type = BeeCellType::EMPTY;
    _currentLife = 0;
    _activable = false;
}

void MiniGame_BeeCell::OnClickListener()
{
    if (!_loader->ClickActivated() || !_interactable)
        return;
    // An empty cell has no taps left, so tapping it is a mistake.
    if (_currentLife <= 0)
    {
        Miss();
        return;
    }

    _displayTime += SecondsPerTap;
    // The last tap stops the countdown, so that a cell already cleared cannot run out as well.
    if (--_currentLife == 0)
    {
        _interactable = false;
        StopDisplayRoutine();
    }
    if (_type == BeeCellType::RED)
        TapRed();
    else
        TapHoney();
}

void MiniGame_BeeCell::TapHoney()
{
    // With 0.9 seconds left a tap makes 1.4, and the wobble stops; with 0.5 it makes 1, and the
    // wobble goes on.
    if (_displayTime >= HurrySeconds)
        _hurry.Kill();
    _loader->RequestScore(_loader->_simpleActionScore, minigame::ScreenPositionOf(GetObject()), false);
    ShowWord(WordType::COMPLIMENT);
    _loader->OnCellClicked.Raise();
    _image->SetSprite(_cellHoneySpriteList[_currentLife]);
    _honeySplash->Play();
    PlaySound("FastClick3");
    if (_currentLife > 0)
        return;
    ShowEmpty();
    // Taps stay off a little longer, or one quick tap too many would hit the empty cell and count
    // as a miss.
    minigame::ScaleTwice(_image->GetObject(), 0.6f, 0.05f, 1, 0.15f).Wait(0.2f).Call([this] { _interactable = true; });
}

void MiniGame_BeeCell::TapRed()
{
    _image->SetSprite(_cellRedSpriteList[_currentLife]);
    // The three taps leave 2, 1 and 0, and so play RedCell3, RedCell2 and RedCell1.
    PlaySound(fmt::format("RedCell{}", std::min(_currentLife + 1, RedCellTaps)));
    if (_currentLife > 0)
        return;
    _redCellExplosion->Play();
    // _activable stays set until ShowEmpty at the end, so the cell is not filled again during the
    // fade. The picture is changed while it is invisible.
    tween::Sequence(*this)
        .Then(tween::Fade(*_image, 0, 1))
        .Call([this] { _image->SetSprite(_cellHoneySpriteList.front()); })
        .Then(tween::Fade(*_image, 1, 0.1f))
        .Call([this] {
            _interactable = true;
            ShowEmpty();
        });
}

void MiniGame_BeeCell::Miss()
{
    _interactable = false;
    ShowWord(WordType::ADVICE);
    PlaySound("MissClickEmpty");
    _errorObject->SetActive(true);
    if (MiniGame_Bee::MayReportMistake())
        _loader->RequestScore(0, {}, true);
    tween::Sequence(*this)
        .Then(tween::ShakePosition(_image->GetObject(), 30, 0.3f, {.vibrato = 15}))
        .Call([this] { _errorObject->SetActive(false); })
        .Wait(0.2f)
        .Call([this] { _interactable = true; });
}
} // namespace tov::bee

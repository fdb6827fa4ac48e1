/*
 * Runs one minigame card: it picks the face to show, sets up the three mode buttons and plays the
 * unlock animation. Initialize is the way in for the first set-up and, through RefreshContent, for
 * later ones; an open card goes on to RefreshOpenCard, which decides whether an unlock is due. Two
 * flags carry state between calls: _initializedOnce bars the animation from the first set-up, and
 * _isUnlocking keeps a refresh from disturbing an animation under way.
 */
#include "game/hub/selection/VezivuvSelectGame.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/TextStyle.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/selection/UIButtonWithTicketCost.h"
#include "game/player/PlayerManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Backend.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/Tutorial_Tracker.h"

namespace tov
{
namespace
{
constexpr const char* FirstGameFlow = "unlock_first_game";

kit::Tone ToneOf(VezivuvChallengeDifficulty difficulty)
{
    if (difficulty == VezivuvChallengeDifficulty::Normal)
        return kit::Tone::Green;
    return difficulty == VezivuvChallengeDifficulty::Hard ? kit::Tone::Orange : kit::Tone::Red;
}
} // namespace

Task<bool> VezivuvSelectGame::Initialize(VezivuvGameInfos gameInfos, Ref<VezivuvSelectGamePopUp> selectGamePopUp,
                                         bool allowedToUnlock)
{
    _gameInfos = std::move(gameInfos);
    _selectGamePopUp = selectGamePopUp;
    GetObject().SetName("vezivuv_select_game_" + _gameInfos.GameId);
    _miniature->SetSprite(_gameInfos.GameMiniature);
    _logo->ShowGame(_gameInfos.GameId);

    bool isUnlocking = false;
    // The first case that fits wins: unfinished games, then the level, then the tutorial's hold.
    // With UnlockAt at 5, a player of level 4 sees the lock and one of level 5 passes on.
    if (_gameInfos.WorkInProgress)
        ShowFace(Face::WorkInProgress);
    else if (PlayerLevel() < _gameInfos.UnlockAt)
    {
        ShowFace(Face::Locked);
        _lockText->SetText(Translate("p_minigame_unlock_at", _gameInfos.UnlockAt));
    }
    else if (IsHeldForTutorial())
    {
        ShowFace(Face::Locked);
        _lockText->SetText(Translate("p_minigame_unlock_soon"));
    }
    else
        isUnlocking = co_await RefreshOpenCard(allowedToUnlock);

    // The flag is set after RefreshOpenCard has run, which therefore still reads false during the
    // first set-up. The identifier is added on that first pass alone, as a refresh would add a
    // second component.
    if (!std::exchange(_initializedOnce, true) && !_gameInfos._soloButtonIdentifier.empty())
        _solo->GetObject().Add<App_IdentifiedObject>(_gameInfos._soloButtonIdentifier).AddToPool();
    co_return isUnlocking;
}

Task<bool> VezivuvSelectGame::RefreshContent(bool allowedToUnlock)
{
    // Initialize takes the infos by value, so it moves a copy back into _gameInfos and not the
    // member into itself.
    return Initialize(_gameInfos, _selectGamePopUp, allowedToUnlock);
}

Task<bool> VezivuvSelectGame::RefreshOpenCard(bool allowedToUnlock)
{
    // During the animation the lock must stay in view, so the open face waits for
    // StartUnlockAnimation to show it.
    if (!_isUnlocking)
        ShowFace(Face::Open);
    const Outcome<bool> wasUnlocked = co_await VezivuvManager::IsGameUnlocked(_gameInfos).Settled();
    if (!wasUnlocked)
        log::Warning("Could not read whether {} was unlocked: {}", _gameInfos.GameId, wasUnlocked.Error());

    // A failed read does not count as "still locked": without the tutorial's say, the card opens
    // with no animation.
    const bool isDue = IsUnlockForcedByTutorial() || (wasUnlocked && !*wasUnlocked);
    const bool unlocks = _initializedOnce && allowedToUnlock && isDue;
    // Not awaited, so the caller gets its answer while the animation plays. A refresh in that time
    // may yield true again, since the game is marked as unlocked only at the end.
    if (unlocks)
        StartUnlockAnimation();
    UpdateButtons();
    co_return unlocks;
}

bool VezivuvSelectGame::IsHeldForTutorial() const
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    if (_gameInfos.GameId != "vaz_urudeda" || !manager || !manager->Backend()->InitDone())
        return false;
    // The newcomer's first game stays shut until the fox opens it with them.
    const auto tracker = manager->Data->GetTutorialTrackerFromAccessString(FirstGameFlow);
    // Steps 0 and 1 of the unresolved flow hold the card shut; from step 2 on it opens. Without a
    // tracker there is no hold.
    return tracker && !manager->Data->IsResolved(FirstGameFlow) && tracker->FlowStep() < 2;
}

bool VezivuvSelectGame::IsUnlockForcedByTutorial() const
{
    if (_gameInfos.GameId != "vaz_urudeda" || !Tutorial_Manager::IsFlowRunning())
        return false;
    const auto tracker = Tutorial_Manager::Instance()->Data->GetStartedFlow(false);
    // While this flow is the started one, the unlock is due whatever the stored state says.
    return tracker && tracker->Flow->Access == FirstGameFlow;
}

void VezivuvSelectGame::ShowFace(Face face)
{
    _buttonsContainer->SetActive(face == Face::Open);
    _lockOverlay->GetObject().SetActive(face == Face::Locked);
    _wipOverlay->SetActive(face == Face::WorkInProgress);
}

void VezivuvSelectGame::UpdateButtons()
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    SetUpButton(*_solo, VezivuvGameMode::Solo, Translate("p_minigame_solo", hub.GetSoloLevel(_gameInfos.GameId)));
    SetUpButton(*_challenge, VezivuvGameMode::Challenge, Translate("p_minigame_challenge"));
    SetUpButton(*_multi, VezivuvGameMode::Multi, Translate("p_minigame_multi"));

    const VezivuvChallengeDifficulty difficulty = hub.GetDifficultyLevel(_gameInfos);
    _soloHardAdditionalContent->SetActive(difficulty == VezivuvChallengeDifficulty::Hard);
    _soloVeryHardAdditionalContent->SetActive(difficulty == VezivuvChallengeDifficulty::VeryHard);
    _solo->SetTone(ToneOf(difficulty));
    // Must follow SetUpButton, which sets the lock status from level and mode and would overwrite
    // this one.
    if (hub.HaveReachMaxSoloLevel(_gameInfos))
        _solo->SetLockStatus(true, true);
}

void VezivuvSelectGame::SetUpButton(UIButtonWithTicketCost& button, VezivuvGameMode mode, std::string text)
{
    button.Initialize(std::move(text), VezivuvManager::TicketCost, Bind<>(*this, [this, mode] { Play(mode); }));
    const bool locked = _gameInfos.IsLocked(mode, PlayerLevel());
    // Without a ticket, a press leads to the shop.
    button.SetLockStatus(locked, !button.HaveEnoughtTicket() && _gameInfos.Offers(mode));
    button.EnableLightButton(!locked);
    button.SetButtonFont(locked ? Font::Bold : Font::ExtraBold);
}

Task<> VezivuvSelectGame::Play(VezivuvGameMode mode)
{
    // A press before the pop-up is fully open launches nothing. In that case, or when the launch
    // yields false, the buttons are set up again.
    if (_selectGamePopUp->IsDisplayedAndFullyOpened() &&
        co_await VezivuvManager::Instance()->LaunchGame(_gameInfos, mode, VezivuvManager::TicketCost))
        co_return;
    UpdateButtons();
}

void VezivuvSelectGame::TutoClicked()
{
    _selectGamePopUp->OpenTutorial(_gameInfos.GameId, _gameInfos.HaveMultiPlayerMode);
}

Task<> VezivuvSelectGame::StartUnlockAnimation()
{
    // A second call during the animation ends here, so the steps below don't overlap themselves.
    if (std::exchange(_isUnlocking, true))
        co_return;
    ShowFace(Face::Locked);
    // An earlier run leaves the overlay transparent and the padlock at scale 2, so both are reset.
    _lockOverlay->_opacity = 1;
    _lockText->SetText("");
    _lockImage->SetScale(1);
    co_await Seconds(0.5);

    PlaySound("PadlockOpen");
    tween::Scale(*_lockImage, 2, 0.5f).SetEase(Ease::OutBack);
    co_await Seconds(0.5);

    particles::PlayOnce(GetObject(), _lockImage->Position(), particles::StarBurst({palette::Gold, palette::White}));
    co_await tween::Fade(*_lockOverlay, 0, 0.3f);

    // Marked after about 1.3 s (0.5 + 0.5 + 0.3), once the fade is over. An animation cut short
    // before this point leaves the unlock due.
    VezivuvManager::SetGameAsUnlocked(_gameInfos);
    _isUnlocking = false;
    ShowFace(Face::Open);
    App_Broadcast::Broadcast(BroadcastType::onUnlockGameAnimationEnded);
}
} // namespace tov

/*
 * Shows the end-of-match banner and picks the popup that follows. Show clears the last match's
 * data, stores the outcome and decides whether the banner is needed at all. If it is, OnUpdate
 * counts its time and then calls FinalRouting, which chooses by the stored outcome.
 */
#include "game/hub/endgame/VezivuvEndGameStatusPopup.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/endgame/VezivuvEndGameSeedGainPopup.h"
#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"
#include "game/hub/endgame/VezivuvEndGamesScoringPopup.h"
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void VezivuvEndGameStatusPopup::Show(EndGameOutcome outcome)
{
    // This match's score and rank are still to come: the last one's must not stand in for them.
    VezivuvManager& hub = *VezivuvManager::Instance();
    hub.ForgetLastGameData();
    VezivuvLeaderboardManager::Instance()->ForgetRanks();

    _currentOutcome = outcome;
    _elpasedTime = 0;
    _victoryAnimator->Play("victory_animation");
    // A draw outside Multi stops here, with neither the banner nor a next popup opened.
    if (outcome == EndGameOutcome::DRAW && hub.GameMode() != VezivuvGameMode::Multi)
        return;

    const bool isLost = outcome == EndGameOutcome::LOSE;
    KeepTranslated(*_victoryTitle, outcome == EndGameOutcome::DRAW ? "p_minigame_draw_multi" : "p_minigame_victory");
    const bool isChallenge = hub.GameMode() == VezivuvGameMode::Challenge;
    _victoryContainer->SetActive(!isLost);
    _failureContainer->SetActive(isLost);
    PlaySound(isLost ? "DefeatSound" : "VictorySound");
    // A lost Challenge goes straight to the scoring popup. Other losses and a Challenge not lost
    // skip the banner through FinalRouting, so it shows only for the remaining wins and Multi
    // draws.
    if (isLost && isChallenge)
        hub._vezivuvScoringPopup->Show();
    else if (isLost || isChallenge)
        FinalRouting();
    else
        Show();
}

void VezivuvEndGameStatusPopup::OnUpdate()
{
    if (!IsDisplayed())
        return;
    // Time runs at the factor's speed: with both defaults at 3, the banner leaves after about one
    // second.
    _elpasedTime += Time::Delta() * _speedFactor;
    if (_elpasedTime > _maxDuration)
        FinalRouting();
}

void VezivuvEndGameStatusPopup::FinalRouting()
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    if (_currentOutcome == EndGameOutcome::LOSE)
        hub.vezivuvEndGamesFailurePopup->Show();
    else
    {
        hub.vezivuvEndGameSeedGainPopup->_isDraw = _currentOutcome == EndGameOutcome::DRAW;
        hub.vezivuvEndGameSeedGainPopup->Show();
    }
    Hide();
}
} // namespace tov

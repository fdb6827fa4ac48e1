/*
 * Holds what the minigames share: pausing, the bot's strength, and the link to Arena_Progression.
 * A game starts paused, is let loose by OnGameStart through LaunchGame and is paused again by
 * OnGameEnded through StopGame. In between, points, failures and the final verdict go to
 * Arena_Progression, while a repeating routine scales the ranges from which the bot's scores and
 * delays are drawn.
 */
#include "game/arena/minigame/MiniGame.h"

#include "core/Log.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "game/app/ads/AttributionManager.h"
#include "game/arena/Arena_Manager.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
void MiniGame::PauseGame()
{
    // The event goes out before the flag changes, so a listener that reads _gameInPause still
    // finds the old state; ResumeGame keeps the same order.
    GamePaused.Raise();
    _gameInPause = true;
}

void MiniGame::ResumeGame()
{
    GameResumed.Raise();
    _gameInPause = false;
}

void MiniGame::OnStart()
{
    // No routine is running yet. The flag is set to keep OnUpdate from strengthening the bot until
    // LaunchGame clears it.
    _AIValueUpdatedRoutineRunning = true;
    _gameInPause = true;
    // A button that is set already is kept; otherwise the first object with the tag is taken, if
    // there is one.
    if (_backButton)
        return;
    if (const std::vector<Object*> tagged = World::Get().FindTagged("BackButton"); !tagged.empty())
        _backButton = tagged.front();
}

void MiniGame::OnUpdate()
{
    if (!GameInPause() && !_AIValueUpdatedRoutineRunning)
        Start(StrengthenBot());
}

Routine MiniGame::StrengthenBot()
{
    // Set before the wait, so OnUpdate does not start a second routine. Clearing it at the end
    // lets the next update begin another round.
    _AIValueUpdatedRoutineRunning = true;
    co_await Seconds(_delayBetweenAIMultiplicatorUpdate);
    // The growth compounds: a minimum of 10 and a multiplicator of 1.1 give 11 after one round and
    // 12.1 after two.
    _minimumAIScoreValue *= _AIScoreValueMultiplicator;
    _maximumAIScoreValue *= _AIScoreValueMultiplicator;
    _minimumAIScoreDelay *= _AIDelayValueMultiplicator;
    _maximumAIScoreDelay *= _AIDelayValueMultiplicator;
    _AIValueUpdatedRoutineRunning = false;
}

void MiniGame::Subscriptions()
{
    Arena_Progression::OnGameStart.Add(*this, &MiniGame::LaunchGame);
    Arena_Progression::OnGameEnded.Add(*this, &MiniGame::StopGame);
    // OnMalus belongs to the instance, unlike the two static events above, so it can only be
    // reached while Arena_Progression exists.
    if (Arena_Progression::Exists())
        Arena_Progression::Instance()->OnMalus.Add(*this, &MiniGame::OnMalusLaunched);
}

void MiniGame::Unsubscriptions()
{
    Arena_Progression::OnGameStart.Remove(*this, &MiniGame::LaunchGame);
    Arena_Progression::OnGameEnded.Remove(*this, &MiniGame::StopGame);
    if (Arena_Progression::Exists())
        Arena_Progression::Instance()->OnMalus.Remove(*this, &MiniGame::OnMalusLaunched);
}

void MiniGame::LaunchGame()
{
    if (AttributionManager::Exists())
        AttributionManager::Instance()->TrackEvent(Arena_Manager::FirstMiniGameEvent, true);
    // Only an online game is put at stage 1 here; an offline one keeps the stage it has.
    if (Arena_MatchMaker::Exists() && !Arena_MatchMaker::Instance()->OfflineGame())
        _currentStage = 1;
    if (Arena_Progression::Exists())
        Arena_Progression::Instance()->SetMaxScore(static_cast<float>(_maxScore));
    _AIValueUpdatedRoutineRunning = false;
    ResumeGame();
}

void MiniGame::StopGame()
{
    PauseGame();
    SetMusicPitch(1);
}

void MiniGame::RequestScoreUpdate(int points)
{
    if (!Arena_Progression::Exists())
        return;
    // The points are passed on first, whatever their sign. Zero or fewer also count as a failed
    // action and raise OnMiniGameFailed with the usual loss of life.
    Arena_Progression::Instance()->RequestUpdateMyScore(static_cast<float>(points));
    if (points <= 0)
        InteractionFailed(_failedActionLifeLoseAmount);
}

void MiniGame::RequestScoreUpdate(int points, const std::vector<Vec3>&)
{
    // The positions are not used here. The qualified name calls this class's own version, even
    // where a subclass overrides it.
    MiniGame::RequestScoreUpdate(points);
}

void MiniGame::InteractionFailed(float lifeToLose)
{
    if (Arena_Progression::Exists())
        Arena_Progression::Instance()->OnMiniGameFailed.Raise(lifeToLose);
}

void MiniGame::StageCompleted()
{
    Arena_FX::Instance()->LaunchConfetti(true, 0.6f, 1);
    LogAnalytics("ArenaLevelCompleted",
                 {{"item_id", Arena_MatchMaker::Instance()->RequestedGameId()}, {"item_variant", _currentStage}});
}

void MiniGame::EndGameWithSuccess()
{
    // Not awaited, and harmless to repeat: EndGame returns at once when the match is over.
    Arena_Progression::Instance()->EndGame(EndGameOutcome::WIN);
}

void MiniGame::EndGameWithFailure()
{
    Arena_Progression::Instance()->EndGame(EndGameOutcome::LOSE);
}

void MiniGame::OnMalusLaunched(int slot)
{
    log::Info("MALUS LAUNCHED :{}", slot);
}

void MiniGame::ShowSkillBar()
{
    if (_skillsAnim)
        _skillsAnim->SetTrigger("show");
}

void MiniGame::ShowBackButton()
{
    if (_backButton)
        _backButton->SetActive(true);
}

void MiniGame::TuneBot(std::string_view gameId)
{
    // Takes the first entry that has both this id and a "bot". Each present value is passed as the
    // fallback of its own reading, so a figure missing from the file leaves it unchanged.
    for (const Value& entry : Assets::Get().Json("tuning/minigames").Items())
        if (entry["id"].AsText() == gameId && entry.Has("bot"))
        {
            const Value& bot = entry["bot"];
            _minimumAIScoreValue = bot["score"][0].AsFloat(_minimumAIScoreValue);
            _maximumAIScoreValue = bot["score"][1].AsFloat(_maximumAIScoreValue);
            _minimumAIScoreDelay = bot["delay"][0].AsFloat(_minimumAIScoreDelay);
            _maximumAIScoreDelay = bot["delay"][1].AsFloat(_maximumAIScoreDelay);
            _AIScoreValueMultiplicator = bot["scoreGrowth"].AsFloat(_AIScoreValueMultiplicator);
            _AIDelayValueMultiplicator = bot["delayGrowth"].AsFloat(_AIDelayValueMultiplicator);
            return;
        }
    log::Error("MiniGame : the tuning of {} has no bot", gameId);
}

float MiniGame::GetAIScore() const
{
    return random::Range(_minimumAIScoreValue, _maximumAIScoreValue);
}

float MiniGame::GetAIScoreDelay() const
{
    return random::Range(_minimumAIScoreDelay, _maximumAIScoreDelay);
}

void MiniGame::SetMusicPitch(float pitchValue)
{
    // Written as a negation so that NaN, for which every such comparison is false, is turned down
    // too.
    if (!(std::abs(pitchValue) < 3))
    {
        log::Warning(
            "warning wrong pitch value, you are setting a pitch outside of the correct range value wich is [-3,3]");
        return;
    }
    // Remembered even when there is no audio manager to apply it.
    _actualMusicPitch = pitchValue;
    if (Audio_Manager::Instance())
        Audio_Manager::Instance()->SetMusicPitch(pitchValue);
}
} // namespace tov

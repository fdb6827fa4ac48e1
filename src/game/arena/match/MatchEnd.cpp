// How a match ends, and what follows once: the high score, the statistics, and the rewards that the hub will credit.

#include "engine/animation/Animator.h"
#include "game/app/data/FTUE_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/hud/Arena_UIManager.h"
#include "game/arena/hud/MiniGame_SoloProgressionDisplay.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/match/Tolerate.h"
#include "game/arena/minigame/GeneralEndGameFailurePopupContent.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/hub/endgame/VezivuvEndGameStatusPopup.h"
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
// Both events carry the same type, mode and level, the level being 0 outside Solo; the flag count
// goes on a copy, so that only MinigameFlagsWon has it.
void LogEnd(const std::string& gameId, VezivuvGameMode mode, int flags)
{
    const int level = mode == VezivuvGameMode::Solo ? VezivuvManager::Instance()->GameLevel() : 0;
    const Value::Map match{{AnalyticsParameters::Type, gameId},
                           {AnalyticsParameters::Mode, EnumName(mode)},
                           {AnalyticsParameters::Level, std::to_string(level)}};
    Value::Map withFlags = match;
    withFlags[AnalyticsParameters::Value] = std::to_string(flags);
    LogAnalytics("MinigameFlagsWon", withFlags);
    LogAnalytics("MinigameEnded", match);
}
} // namespace

// False when the match has ended already.
bool Arena_Progression::StopMatch()
{
    // The exchange sets the flag and yields its old value in one step, so the first caller goes on
    // and later ones get false, whichever way the match ended first.
    if (std::exchange(_gameEnded, true))
        return false;
    // This empties the end note, so a caller with a note of its own has to set it after this call,
    // as AdversaireAbandon does.
    VezivuvManager::Instance()->SetEndNote({});
    _energyListener.Remove();
    OnMiniGameFailed.Remove(*this);
    // Raised once the flag is set, so a listener that calls EndGame from here is turned away.
    // MiniGame::StopGame hangs on this event.
    OnGameEnded.Raise();
    return true;
}

bool Arena_Progression::StopMultiMatch()
{
    if (!StopMatch())
        return false;
    StopRoutines();
    AppManager::Instance()->FTUE()->CreateKey(_gameId);
    return true;
}

// The end that a minigame decides itself, through EndGameWithSuccess or EndGameWithFailure. The
// flag is tested here and not through StopMatch, because the solo level goes up before StopMatch
// raises OnGameEnded, and must not go up for an end that comes too late.
Task<> Arena_Progression::EndGame(EndGameOutcome outcome)
{
    if (_gameEnded)
        co_return;
    if (_mode == VezivuvGameMode::Solo && outcome == EndGameOutcome::WIN)
        VezivuvManager::Instance()->RaiseSoloLevel(_gameId);
    StopMatch();
    _challengeProgressionDisplay->SetLife(0);
    // Started but not awaited: the popup and the rewards take their course while the statistic is
    // written.
    LaunchEnd(outcome);
    // What is added is the flags looted during the match, not the number that
    // MatchResult::RequestFlags pays for it.
    if (VezivuvManager::Instance()->AreFlagsGainable())
        co_await Tolerate(AddToStatistic("SoloFlagsCount", _flagsLootCount));
}

// The end by time, decided by the scores: 12 to 9 is a win, 9 to 9 a draw. Each outcome raises one
// counter, and only a win goes on to the confetti and the "JG_" mission.
Task<> Arena_Progression::CountdownEnded()
{
    if (!StopMultiMatch())
        co_return;
    _currentTimer = 0;
    const EndGameOutcome outcome = OutcomeOfScores(LocalScore(), OpponentScore());
    LaunchEnd(outcome);
    if (outcome != EndGameOutcome::WIN)
    {
        co_await Tolerate(AddToStatistic(outcome == EndGameOutcome::DRAW ? "GamesDrawCount" : "GamesLostCount", 1));
        co_return;
    }
    Arena_FX::Instance()->LaunchConfetti(false, 5, 10);
    co_await Tolerate(AddToStatistic("GamesWonCount", 1));
    Missions_Tracker::AddTrackerToQueue("JG_" + _gameId, 1);
}

// The win is given whatever the scores are, and no statistic is written for it.
void Arena_Progression::AdversaireAbandon(const std::string& noteId)
{
    if (!StopMultiMatch())
        return;
    // Between StopMultiMatch, which empties the note, and LaunchEnd, which opens the popup.
    VezivuvManager::Instance()->SetEndNote(Translate(noteId));
    LaunchEnd(EndGameOutcome::WIN);
    Arena_FX::Instance()->LaunchConfetti(true, 5, 10);
}

void Arena_Progression::LocalPlayerLose()
{
    if (!StopMultiMatch())
        return;
    // In place of the minigame's own words, which it prepared as the match ended.
    const int seconds = static_cast<int>(Arena_MatchMaker::Instance()->_timeBeforeCancelGame);
    // Has to be prepared before LaunchEnd shows the popup. The "text" entry is the one that
    // GeneralEndGameFailurePopupContent::Initialize looks up.
    VezivuvManager::Instance()->PrepareEndGameFailedContent(GeneralEndGameFailurePopupContent::Build,
                                                            {{"text", Translate("p_arena_not_ready", seconds)}});
    LaunchEnd(EndGameOutcome::LOSE);
}

// Past its first wait this touches nothing of the scene, so the rewards are kept even if the player leaves at once.
Task<> Arena_Progression::LaunchEnd(EndGameOutcome outcome)
{
    const Ref<VezivuvManager> hub = VezivuvManager::Instance();
    const bool isTutorial = Tutorial_Manager::IsFlowRunning();
    // Gathered before the first wait, so the payment rests on the flags, level and mode as they
    // were when the match ended.
    const MatchResult result{.mode = _mode,
                             .outcome = outcome,
                             .flagsWon = _flagsLootCount,
                             .isFirstGame =
                                 AppManager::Instance()->FTUE()->IsFirstTime("firstMiniGameLaunched") || isTutorial,
                             .playerLevel = PlayerLevel(),
                             .areFlagsGainable = hub->AreFlagsGainable()};
    // A game without points is told by the level it played.
    const int level = _miniGame && !_miniGame->CountsPoints() ? hub->GameLevel() : 0;
    hub->VezivuvEndGameStatusPopup()->Show(outcome);
    Arena_UIManager::Instance()->SlidersAnimator()->SetTrigger("Out");

    // The matchmaker's room, since a match can end before it is joined.
    if (const backend::Reference& room = Arena_MatchMaker::Instance()->DBGameRef())
        co_await Tolerate(CloudDatabase::TransactionAsync(room.Child("gameEnded"), 1));
    const float score = LocalScore();
    co_await Tolerate(StoreHighScore(score));

    LogEnd(_gameId, _mode, result.RequestFlags());
    // A tutorial match pays at least one flag and one seed. A lost Solo match would otherwise
    // yield 0 of both, which would leave the tutorial player with neither.
    const int least = isTutorial ? 1 : 0;
    const int flags = std::max(result.RequestFlags(), least);
    Missions_Tracker::AddTrackerToQueue("JM_" + _gameId, flags);
    Missions_Tracker::AddTrackerToQueue("J_" + _gameId, 1);
    PlayerWon.Raise(outcome);
    // Stored before the leaderboard is awaited, so a slow or failing leaderboard cannot cost the
    // player the rewards. Announcing them waits until that call has settled.
    hub->StoreRewards({{"level", level},
                       {"flags", flags},
                       {"tickets", result.RequestTickets()},
                       {"seeds", std::max(result.RequestSeeds(), least)},
                       {"mode", static_cast<int>(_mode)},
                       {"newHighScore", _newHighScoreValue},
                       {"lastHighScore", _lastHighScoreValue},
                       {"outcome", static_cast<int>(outcome)},
                       {"score", score},
                       {"gameId", _gameId}});

    if (_mode == VezivuvGameMode::Challenge)
        co_await Tolerate(VezivuvLeaderboardManager::Instance()->SetScoreAndGetPlayerRank(score, _gameId));
    co_await Delay(100);
    hub->AnnouncePendingRewards();
    App_Broadcast::Broadcast(BroadcastType::onGameEnded);
}

// A first score is written as it is and also serves as the last high score. After that the score
// must beat the stored one without its fraction: with 12 stored, 12.8 counts as 12 and changes
// nothing, while 13.1 is written. A stored value that cannot be read as a score counts as 0.
Task<> Arena_Progression::StoreHighScore(float score)
{
    const backend::Reference highScore = CloudDatabase::Child(DatabaseNode::Player, "highScore/" + _gameId);
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(highScore);
    _lastHighScoreValue = stored.Exists() ? ReadScore(stored.GetValue()).value_or(0) : score;
    if (stored.Exists() && std::trunc(score) <= _lastHighScoreValue)
        co_return;
    co_await CloudDatabase::SetValueAsync(highScore, score);
    // Set after the write, so a write that fails is not reported as a new high score in the
    // rewards.
    _newHighScore = true;
    _newHighScoreValue = score;
}

// Reads the counter and writes it back raised: 3 stored and an amount of 1 give 4. Callers wrap it
// in Tolerate, so a failure costs the statistic and not the end of the match.
Task<> Arena_Progression::AddToStatistic(std::string counter, int amount)
{
    const backend::Reference statistic =
        CloudDatabase::Child(DatabaseNode::Player, fmt::format("/Analytics/MiniGames/{}/{}", _gameId, counter));
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(statistic);
    co_await CloudDatabase::SetValueAsync(statistic, stored.GetValue().AsInt() + amount);
}
} // namespace tov

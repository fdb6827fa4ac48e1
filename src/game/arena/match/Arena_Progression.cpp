/*
 * Runs a match from the joining of its room until one of its rules ends it. WriteScore sends a
 * score to the room, and it takes effect when the room's listener hands it to HandleUserChanged,
 * which moves the duel bar in Multi and the flags otherwise. OnUpdate drives the clock once the
 * countdown is done; in Multi it also feeds the room's energy gauge, which pauses the minigame for
 * a duel when full. Initialize has to come before JoinGame, which relies on the mode it stores.
 * Once _gameEnded is set, the clock stops and newly reported points are ignored.
 */
#include "game/arena/match/Arena_Progression.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "game/app/BuildSettings.h"
#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/hud/MiniGame_ProgressionDisplay.h"
#include "game/arena/hud/MiniGame_SoloProgressionDisplay.h"
#include "game/arena/match/Arena_Countdown.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Tolerate.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
constexpr float WarningSeconds = 5;
// Slightly more than a third, so that one life left of three counts as low: 0.34 * 3 = 1.02, while
// 0.33 would give 0.99 and miss it.
constexpr float LowLifeShare = 0.34f;
} // namespace

std::optional<float> ReadScore(const Value& score)
{
    const std::optional<double> number = score.IsNull() ? 0 : score.TryDouble();
    // Written as a negated "<=" because every comparison with NaN is false, so NaN is turned away
    // along with infinities and numbers too large for an int.
    if (!number || !(std::abs(*number) <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<float>(RoundToInt(*number));
}

void Arena_Progression::Initialize()
{
    _mode = VezivuvManager::Instance()->GameMode();
    _gameId = VezivuvManager::Instance()->GameId();
    _gameEnded = false;
    if (_mode == VezivuvGameMode::Multi)
    {
        // Undoes the pause that HandleEnergyChanged sets when a duel starts.
        EnergyOffenseManager::Instance()->OnGameEnded.Add(*this, MiniGame::ResumeGame);
        return;
    }
    ListenWhileEnabled(OnMiniGameFailed, &Arena_Progression::LoseLife);
    // Solo is under way before its room is joined.
    if (_mode == VezivuvGameMode::Solo)
        InitializeGameModeDatas();
}

// The pointer leads into _players, so it must not be kept across AddPlayerOnce, which may move the
// elements.
Arena_Progression::Player* Arena_Progression::FindPlayer(std::string_view id)
{
    const auto player = std::ranges::find(_players, id, &Player::Id);
    return player == _players.end() ? nullptr : &*player;
}

void Arena_Progression::AddPlayerOnce(const std::string& playerId)
{
    log::Info("Player in the room: {}", playerId);
    if (!FindPlayer(playerId))
        _players.push_back({.Id = playerId});
}

void Arena_Progression::SetStatusPlayer(const std::string& playerId, std::string newStatus)
{
    log::Info("Player {} is {}", playerId, newStatus);
    if (Player* player = FindPlayer(playerId))
        player->Status = std::move(newStatus);
}

float Arena_Progression::LocalScore() const
{
    const auto player = std::ranges::find(_players, PlayerManager::playerKeyId(), &Player::Id);
    return player == _players.end() ? 0 : player->Score;
}

float Arena_Progression::OpponentScore() const
{
    const auto isOpponent = [](const Player& player) { return player.Id != PlayerManager::playerKeyId(); };
    const auto player = std::ranges::find_if(_players, isOpponent);
    return player == _players.end() ? 0 : player->Score;
}

Task<> Arena_Progression::JoinGame(std::string gameId, std::string gameRoomId)
{
    if (_gameEnded)
        co_return;
    _gameIdRef = gameId;
    _gameRoomIdRef = gameRoomId;
    _miniGame = World::Get().Find<MiniGame>();
    // Has to follow the search for the minigame, since Challenge takes its starting lives from it.
    // Solo did this in Initialize, where its single life needs no minigame.
    if (_mode != VezivuvGameMode::Solo)
        InitializeGameModeDatas();

    const backend::Reference room = CloudDatabase::Child(DatabaseNode::Matchmaker, gameId + "/games/" + gameRoomId);
    co_await room.Get();
    // Its listeners last while it is enabled, and a hidden one has nothing to show.
    if (IsDestroyed() || !IsLive() || _gameEnded)
        co_return;
    // Until this is set, WriteScore only remembers scores and sends nothing.
    _room = room;
    // Added users too, for what they did between the read and now.
    _room.Child("users").OnChildAdded(WhileEnabled(), *this, &Arena_Progression::HandleUserChanged);
    _room.Child("users").OnChildChanged(WhileEnabled(), *this, &Arena_Progression::HandleUserChanged);

    switch (_mode)
    {
    case VezivuvGameMode::Solo:
        countdown->MarkDone();
        // Points scored before the room was joined were kept in _writtenScores; they are sent now,
        // or the room would not hear of them until the next report.
        if (const auto early = _writtenScores.find(PlayerManager::playerKeyId()); early != _writtenScores.end())
            WriteScore(early->first, early->second);
        break;
    case VezivuvGameMode::Challenge: CallStartGameEvent(); break;
    case VezivuvGameMode::Multi:
        _energyListener = _room.Child("energy").OnValue(WhileEnabled(), *this, &Arena_Progression::HandleEnergyChanged);
        countdown->StartCountdown(true, false);
        break;
    }
    UpdateRanks(false);
    co_await Tolerate(AddToStatistic("GamesPlayedCount", 1));
}

void Arena_Progression::InitializeGameModeDatas()
{
    _multiplayerProgressionHolder->SetActive(_mode == VezivuvGameMode::Multi);
    _challengeProgressionHolder->SetActive(_mode == VezivuvGameMode::Challenge);
    _topBackground->SetActive(_mode != VezivuvGameMode::Solo);
    if (_mode == VezivuvGameMode::Multi)
    {
        _currentTimer = static_cast<float>(GameTimer);
        // Two clients feed the gauge of an online match, so doubling it keeps the pace: 50 at two
        // a second fills in about 25 seconds, as 25 does at one.
        if (Arena_MatchMaker::Instance()->OnlineGame())
            _timerEnergyValue *= 2;
        return;
    }

    _currentTimer = 0;
    _flags = FlagLadder(_initialFlagStepValue, _scoreMultiplicatorValue);
    _currentSoloLifeCount = _mode == VezivuvGameMode::Solo ? 1 : _miniGame->StartingLife();
    if (_mode == VezivuvGameMode::Challenge)
        _challengeProgressionDisplay->InitializeLife(_currentSoloLifeCount);
}

void Arena_Progression::CallStartGameEvent()
{
    // The exchange marks the start and tests it in one step, so a repeated call raises nothing.
    if (_gameEnded || std::exchange(_gameStarted, true))
        return;
    _miniGame = World::Get().Find<MiniGame>();
    OnGameStart.Raise();
}

void Arena_Progression::OnUpdate()
{
    if (build::IsDeveloperBuild && Input::Get().KeyPressed(Key{'F'}))
        log::Info("One flag has been added : {}", _flagsLootCount += 10);
    if (!countdown->IsCountdownDone() || _gameEnded)
        return;

    if (_mode == VezivuvGameMode::Multi)
        StepMultiClock();
    else if (!MiniGame::GameInPause())
        _currentTimer += Time::Delta();
}

void Arena_Progression::StepMultiClock()
{
    // Tested before the pause, so a clock that has run out ends the match even while the minigame
    // is paused.
    if (_currentTimer <= 0)
    {
        CountdownEnded();
        return;
    }
    if (MiniGame::GameInPause())
        return;

    StartBotSteps();
    _currentTimer -= Time::Delta();
    _currentTimerEnergy += Time::Delta();
    if (_currentTimerEnergy < 1)
        return;
    // Checked once per energy tick, so the warning flashes about once a second: a tick at 4.6
    // seconds left flashes, one at 5.4 does not.
    if (_currentTimer > 0 && _currentTimer <= WarningSeconds)
        FlashWarning.Raise(false);
    _currentTimerEnergy = 0;
    UpdateEnergy(1);
}

void Arena_Progression::RequestUpdateMyScore(float points)
{
    if (_gameEnded)
        return;
    const std::string id = PlayerManager::playerKeyId();
    // The first report starts from 0, as the map creates a missing entry. With 320 written and a
    // floor of 300, a loss of 50 writes 300, not 270.
    WriteScore(id, std::max(_writtenScores[id] + points, _flags.Floor()));
}

void Arena_Progression::WriteScore(const std::string& playerId, float score)
{
    _writtenScores[playerId] = score;
    if (_room)
        Tolerate(_room.Child("users/" + playerId + "/score").Set(score));
}

void Arena_Progression::RequestMalus(int slot, const std::string& creator)
{
    log::Info("request malus");
    const Value::Map malus{{"creator", creator}, {"slot", slot}, {"timeStamp", backend::ServerTimestamp()}};
    Tolerate(_room.Child("malus").Update(malus));
}

void Arena_Progression::HandleUserChanged(const Snapshot& user)
{
    Player* player = FindPlayer(user.Key());
    if (!player)
        return;
    // Comes before the _maxScore test so that a departure counts even while scores are still being
    // ignored. The local player's own "quitted" is passed over.
    if (user.GetValue()["state"] == Value("quitted") && player->Id != PlayerManager::playerKeyId())
    {
        _isAdversaryLeaved = true;
        AdversaireAbandon();
        return;
    }
    if (_maxScore == 0 || _gameEnded)
        return;

    // A score that can't be read leaves the last known one in place.
    player->Score = ReadScore(user.GetValue()["score"]).value_or(player->Score);
    if (_mode == VezivuvGameMode::Multi)
        UpdateDuelBar();
    else
        CheckFlagTargetReached(player->Score);
}

void Arena_Progression::UpdateDuelBar()
{
    UpdateRanks(true);
    // With the default 500 and a minigame factor of 2, a lead of 1000 decides the match.
    const float decisiveLead = _multiMaxScoreDifference * _miniGame->MultiScoreDifferenceMultiplicator();
    const float position = TugPosition(LocalScore(), OpponentScore(), decisiveLead);
    _multiProgressionDisplay->ValueUpdated(position);
    if (IsTugDecided(position))
        CountdownEnded();
}

void Arena_Progression::UpdateRanks(bool showTextUpdate)
{
    // Pointers are sorted, which leaves _players in the order of joining. Ties keep that order and
    // still get different ranks: scores of 100, 300 and 300 rank 3, 1 and 2.
    std::vector<Player*> ranking;
    for (Player& player : _players)
        ranking.push_back(&player);
    std::ranges::stable_sort(ranking, std::greater(), &Player::Score);
    int rank = 0;
    for (Player* player : ranking)
    {
        player->rank = ++rank;
        _multiProgressionDisplay->UpdateRank(rank, showTextUpdate);
    }
}

void Arena_Progression::CheckFlagTargetReached(float score)
{
    MiniGame_SoloProgressionDisplay& display = *_challengeProgressionDisplay;
    if (_flags.Climb(score))
    {
        ++_flagsLootCount;
        display.PlayMedalAnimation(VezivuvManager::Instance()->AreFlagsGainable() ? 1 : 0);
        // The exchange stands last, so the first flag doesn't use up the one showing of the seeds;
        // the second flag triggers it.
        if (_flagsLootCount > 1 && !std::exchange(_seedsAnimationPlayed, true))
            display.SeedsLoot();
    }
    display.ValueUpdated(_flags.Progress(score), 1);
    display.GlobalScoreUpdated(score);
}

void Arena_Progression::UpdateEnergy(int valueToAdd)
{
    // A transaction, because both clients add to the same number: with plain writes, two that read
    // 10 would both store 11 and lose a point.
    Tolerate(CloudDatabase::TransactionAsync(_room.Child("energy"), valueToAdd));
}

Task<> Arena_Progression::HandleEnergyChanged(Snapshot energy)
{
    const auto value = static_cast<float>(energy.GetValue().AsInt());
    log::Info("ENERGY UPDATED: {}", value);
    _energyDisplay->ValueUpdated(value, _timerEnergyValue, false);
    // A write of this client's can hide the moment at which the gauge was full, but not that the other has emptied it.
    const bool wasEmptied = std::exchange(_lastEnergy, value) - value > _timerEnergyValue / 2;
    // Whoever sees the full gauge empties it. With a gauge of 50, a client that saw 49 and then 0
    // notices a drop of 49, more than 25, and goes on to the duel without writing.
    if (value >= _timerEnergyValue)
        co_await Tolerate(_room.Child("energy").Set(0));
    else if (!wasEmptied)
        co_return;
    // The match may have ended, or this object been destroyed, while the write was awaited.
    if (IsDestroyed() || _gameEnded)
        co_return;
    _energyDisplay->ValueUpdated(0, _timerEnergyValue, true);
    _currentTimerEnergy = 0;
    MiniGame::PauseGame();
    EnergyOffenseManager::Instance()->Init();
}

void Arena_Progression::LoseLife(float lifeLostCount)
{
    _currentSoloLifeCount -= lifeLostCount;
    _challengeProgressionDisplay->LoseLife(lifeLostCount);
    if (_miniGame && _currentSoloLifeCount <= LowLifeShare * _miniGame->StartingLife())
        FlashWarning.Raise(true);
    // Running out of lives is still a win when enough flags were collected on the way.
    if (_currentSoloLifeCount <= 0)
        EndGame(_flagsLootCount < MatchResult::SOLO_FLAG_VALUE_TO_WIN_SEED ? EndGameOutcome::LOSE
                                                                           : EndGameOutcome::WIN);
}

void Arena_Progression::OnPause(bool paused)
{
    if (!paused && !_gameEnded && _room)
        Tolerate(CatchUpWithRoom());
}

// The other client may have ended the match while this one was in the background.
Task<> Arena_Progression::CatchUpWithRoom()
{
    const Snapshot ended = co_await _room.Child("gameEnded").Get();
    // The mark counts as set whether it is stored as a nonzero number or as true.
    if (ended.GetValue().AsInt() == 0 && !ended.GetValue().AsBool())
        co_return;
    const Snapshot users = co_await _room.Child("users").Get();
    if (IsDestroyed() || _gameEnded)
        co_return;
    // Scores are refreshed before the match is ended, so that the result rests on the room's
    // latest values and not on those from before the pause.
    for (Player& player : _players)
        player.Score = ReadScore(users.GetValue()[player.Id]["score"]).value_or(player.Score);
    if (_mode == VezivuvGameMode::Multi)
        CountdownEnded();
}
} // namespace tov

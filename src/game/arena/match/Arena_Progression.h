#pragma once

#include "backend/client/Reference.h"
#include "game/arena/match/MatchRules.h"
#include "game/services/Singleton.h"

namespace tov
{
class Arena_Countdown;
class MiniGame;
class MiniGame_EnergyProgressionDisplay;
class MiniGame_MultiProgressionDisplay;
class MiniGame_SoloProgressionDisplay;

// The referee of the match. Scores go to the room and count when they come back from it; from them follow the ranks,
// the duel bar and the flags. It also keeps the clock, the lives and the energy, plays the bot, and ends the match.
class Arena_Progression : public Singleton<Arena_Progression>
{
public:
    // A bot's user id is this and its number.
    static constexpr std::string_view BotPrefix = "qvy_dummy_";
    static constexpr const char* FirstBotId = "qvy_dummy_0";

    // One user of the room.
    struct Player
    {
        std::string Id;
        std::string Status = "pending";
        // As last read from the room.
        float Score = 0;
        int rank = 0;
    };

    void Initialize();
    void AddPlayerOnce(const std::string& playerId);
    void SetStatusPlayer(const std::string& playerId, std::string newStatus);
    Task<> JoinGame(std::string gameId, std::string gameRoomId);
    // Raises OnGameStart, once a visit.
    void CallStartGameEvent();

    // Negative points take away, down to the floor of the flag steps.
    void RequestUpdateMyScore(float points);
    void RequestMalus(int slot, const std::string& creator);

    // The ways a match ends: by the minigame or the lives, by the scores, and by either side not playing. Only the
    // first counts.
    Task<> EndGame(EndGameOutcome outcome);
    Task<> CountdownEnded();
    // Both also tell the player why, by the text of that id.
    void AdversaireAbandon(const std::string& noteId = "p_arena_opponent_left");
    void LocalPlayerLose();

    const std::vector<Player>& Players() const { return _players; }
    float LocalScore() const;
    float OpponentScore() const;
    int FlagsLootCount() const { return _flagsLootCount; }
    Ref<Arena_Countdown> Countdown() const { return countdown; }
    // Seconds left in Multi, seconds played in Solo, and 0 in Challenge.
    float CurrentTimer() const { return _currentTimer; }
    float TimerEnergyValue() const { return _timerEnergyValue; }
    float CurrentSoloLifeCount() const { return _currentSoloLifeCount; }
    const std::vector<float>& FlagStepsList() const { return _flags.Steps(); }
    // Empty until the room is joined.
    const std::string& GameIdRef() const { return _gameIdRef; }
    const std::string& GameRoomIdRef() const { return _gameRoomIdRef; }
    bool NewHighScore() const { return _newHighScore; }
    bool GameStarted() const { return _gameStarted; }

    float MaxScore() const { return _maxScore; }
    void SetMaxScore(float score) { _maxScore = score; }
    bool GameEnded() const { return _gameEnded; }
    void SetGameEnded(bool hasEnded) { _gameEnded = hasEnded; }
    bool IsAdversaryLeaved() const { return _isAdversaryLeaved; }
    void SetIsAdversaryLeaved(bool hasLeft) { _isAdversaryLeaved = hasLeft; }
    bool IsDummy() const { return _isDummy; }
    void SetIsDummy(bool isBotRoom) { _isDummy = isBotRoom; }

    static inline Event<> OnGameStart;
    // Also when the player leaves the arena.
    static inline Event<> OnGameEnded;
    Event<EndGameOutcome> PlayerWon;
    // True for low lives, which flash on; false for one flash.
    Event<bool> FlashWarning;
    // With the lives to lose.
    Event<float> OnMiniGameFailed;
    Event<int> OnMalus;

    // The lead that ends a Multi match, before the minigame's factor.
    float _multiMaxScoreDifference = 500;
    // The energy that starts a duel. Each client adds one a second.
    float _timerEnergyValue = 25;
    float _initialFlagStepValue = 300;
    // How much each flag step exceeds the one before.
    float _scoreMultiplicatorValue = 1.5f;
    // The length of a Multi match, in seconds.
    int GameTimer = 60;
    // A step of the bot is pending. Set beforehand, it switches the bot off.
    bool _autoDummyScoreTrigger = false;

    Ref<Object> _multiplayerProgressionHolder;
    Ref<Object> _challengeProgressionHolder;
    Ref<Object> _topBackground;
    Ref<MiniGame_MultiProgressionDisplay> _multiProgressionDisplay;
    Ref<MiniGame_EnergyProgressionDisplay> _energyDisplay;
    Ref<MiniGame_SoloProgressionDisplay> _challengeProgressionDisplay;
    Ref<Arena_Countdown> countdown;

private:
    void OnUpdate() override;
    void OnPause(bool paused) override;

    void InitializeGameModeDatas();
    void StepMultiClock();
    Task<> CatchUpWithRoom();
    Player* FindPlayer(std::string_view id);
    void WriteScore(const std::string& playerId, float score);
    void HandleUserChanged(const backend::Snapshot& user);
    void UpdateDuelBar();
    void UpdateRanks(bool showTextUpdate);
    void CheckFlagTargetReached(float score);
    void UpdateEnergy(int valueToAdd);
    Task<> HandleEnergyChanged(backend::Snapshot energy);
    void LoseLife(float lifeLostCount);

    // In bots/BotSteps.cpp.
    void StartBotSteps();
    Routine RequestUpdateDummiesScore(int dummy);
    Routine RequestUpdateDummiesBurstScore();
    void AddBotScore(const std::string& botId, float points);

    // In MatchEnd.cpp.
    bool StopMatch();
    bool StopMultiMatch();
    Task<> LaunchEnd(EndGameOutcome outcome);
    Task<> StoreHighScore(float score);
    Task<> AddToStatistic(std::string counter, int amount);

    VezivuvGameMode _mode = VezivuvGameMode::Solo;
    std::string _gameId;
    std::string _gameIdRef;
    std::string _gameRoomIdRef;
    backend::Reference _room;
    backend::Listener _energyListener;
    Ref<MiniGame> _miniGame;

    std::vector<Player> _players;
    // What this client last wrote for each user. A report adds to that, since the echo of the last may be on its way.
    std::map<std::string, float> _writtenScores;
    FlagLadder _flags;
    int _flagsLootCount = 0;
    float _maxScore = 0;
    float _currentTimer = 60;
    // The time since this client last fed the energy gauge.
    float _currentTimerEnergy = 0;
    float _lastEnergy = 0;
    float _currentSoloLifeCount = 0;
    float _newHighScoreValue = 0;
    float _lastHighScoreValue = 0;

    bool _gameStarted = false;
    bool _gameEnded = false;
    bool _isAdversaryLeaved = false;
    bool _isDummy = false;
    bool _newHighScore = false;
    bool _seedsAnimationPlayed = false;
    bool _autoDummyBurstScoreTrigger = false;
};

// A score of the room, to the nearest whole point: 0 when absent, and nothing when it is no number.
std::optional<float> ReadScore(const Value& score);
} // namespace tov

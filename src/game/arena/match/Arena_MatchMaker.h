#pragma once

#include "backend/client/Reference.h"
#include "game/arena/match/Arena_WaitingList.h"
#include "game/hub/VezivuvManager.h"
#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Image;
class Label;

// Finds the room of the match and brings the player into it: alone in Solo and Challenge, and in Multi with another
// player or, after a wait, a bot. Once every user is ready, Arena_Progression takes over.
class Arena_MatchMaker : public Singleton<Arena_MatchMaker>
{
public:
    static constexpr const char* TR_GAME_MULTI = "p_matchmaker_multi";
    static constexpr const char* TR_GAME_SOLO = "p_matchmaker_solo";
    static constexpr const char* TR_GAME_WAITING = "p_matchmaker_waitingGame";
    static constexpr const char* TR_PLAYER_WAITING = "p_matchmaker_waitingPlayer";

    void Initialize();
    void SelectGameMode(VezivuvGameMode gameMode);
    Task<> RequestMatchMaking();
    void RequestReady();
    // Leaves the waiting list or the room. Only the first call counts.
    void GameQuit();

    // `text` is a text id for the button's child "Text".
    static void SetButtonState(Button& button, bool isInteractable, bool isVisible, const std::string& text = {});

    const std::string& RequestedGameId() const { return _requestedGameId; }
    // Solo or Challenge.
    bool OfflineGame() const { return _offlineGame; }
    // Against a real player. A match against the bot is neither online nor offline.
    bool OnlineGame() const { return _onlineGame; }
    // "null" and empty until there is a room.
    const std::string& GameRoomId() const { return _gameRoomId; }
    const backend::Reference& DBGameRef() const { return _dbGameRef; }

    // In seconds.
    float _timeOutBeforeDummy = 5;
    float _timeBeforeCancelGame = 20;

    Ref<Button> _searchOpponentButton;
    Ref<Object> _searchSeedCostHolder;
    Ref<Button> _readyButton;
    Ref<Button> _dummyGameButton;
    Ref<Button> _cancelSearchingButton;
    Ref<Label> _playerNotFoundText;
    Ref<Button> _backFromMatchmakingButton;
    Ref<Button> _backFromGameButton;
    Ref<Object> _cancelGameTimerHolder;
    Ref<Label> _cancelGameTimer;
    Ref<Image> _cancelGameClockImage;

private:
    void OnCreate() override;
    void OnDisable() override { GameQuit(); }
    void OnQuit() override { GameQuit(); }

    Task<> LaunchSoloGameMode();
    Task<> LaunchChallengeGameMode();
    Task<> CreateDummies();
    void ShowBotRoomWait();
    // These two yield a key: a room id or, from "Arena", "pending". They yield nothing once they have shown a failure.
    Task<std::optional<std::string>> RequestBotRoom();
    Task<std::optional<std::string>> CallRoomFunction(std::string name);
    void ShowFailure();

    Task<> WaitOnList();
    Routine TimerForDummies();
    Task<> LeaveWaitingList();

    Task<> SubscribeToGame(std::string gameRoomId, bool online, bool skipStartButton);
    void EnterRoom(std::string gameRoomId, bool online);
    Task<> WriteLocalUser();
    Task<> PresentContestants();
    void HandleGameChanged(const backend::Snapshot& room);
    Task<> StartPlaying();
    Task<> RequestPlaying() { return WriteState("playing"); }
    Task<> WriteState(std::string state);
    Routine WaitForCancelGame();
    void HideWaitingControls();
    void LeaveRoom();

    backend::Reference LocalUser() const;

    std::string _requestedGameId;
    std::string _gameRoomId = "null";
    backend::Reference _dbGameRef;
    backend::Listener _roomListener;
    RoutineHandle _botTimer;
    RoutineHandle _cancelWait;
    bool _localPlayerReady = false;
    bool _onlineGame = false;
    bool _offlineGame = false;
    // Ends the flows that are under way once the player has quit.
    Cancellation _quit;
    std::unique_ptr<Arena_WaitingList> _waitingList;
};
} // namespace tov

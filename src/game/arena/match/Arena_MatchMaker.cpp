#include "game/arena/match/Arena_MatchMaker.h"

#include "backend/common/Path.h"
#include "engine/animation/Animator.h"
#include "engine/ui/controls/Button.h"
#include "game/Game.h"
#include "game/app/data/FTUE_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/Arena_Manager.h"
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/hud/Arena_UIManager.h"
#include "game/arena/lives/Arena_LifeManager.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/match/Tolerate.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
constexpr std::string_view Pending = "pending";

void Hide(Button& button)
{
    Arena_MatchMaker::SetButtonState(button, false, false);
}

// A room id goes into database paths, so it must be a single key.
bool IsKey(const std::string& reply)
{
    return reply != "error" && backend::Path::IsValidKey(reply);
}
} // namespace

void Arena_MatchMaker::OnCreate()
{
    Singleton::OnCreate();
    _readyButton->Clicked.Add(*this, &Arena_MatchMaker::RequestReady);
    _searchOpponentButton->Clicked.Add(*this, &Arena_MatchMaker::RequestMatchMaking);
    Arena_Progression::OnGameEnded.Add(*this, &Arena_MatchMaker::HideWaitingControls);
}

void Arena_MatchMaker::SetButtonState(Button& button, bool isInteractable, bool isVisible, const std::string& text)
{
    button.GetObject().SetActive(isVisible);
    button.SetInteractable(isInteractable);
    if (!text.empty())
        KeepTranslated(button.GetObject().FindBelow("Text")->Require<Label>(), text);
}

void Arena_MatchMaker::Initialize()
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    const VezivuvGameMode mode = hub.GameMode();
    _requestedGameId = hub.GameId();

    SetButtonState(*_searchOpponentButton, false, false, TR_GAME_MULTI);
    SetButtonState(*_dummyGameButton, false, false, TR_GAME_SOLO);
    Hide(*_readyButton);
    Hide(*_cancelSearchingButton);
    _searchSeedCostHolder->SetActive(false);
    _playerNotFoundText->GetObject().SetActive(false);

    // The very first game keeps the player from turning back before it starts; once it runs, a player who does not
    // enjoy it can always leave.
    const bool mayGoBack = !AppManager::Instance()->FTUE()->IsFirstTime("minigame");
    SetButtonState(*_backFromMatchmakingButton, true, mayGoBack && mode == VezivuvGameMode::Multi);
    SetButtonState(*_backFromGameButton, true, true);

    SelectGameMode(mode);
    LogAnalytics("MinigameStarted",
                 {{AnalyticsParameters::Type, _requestedGameId},
                  {AnalyticsParameters::Mode, EnumName(mode)},
                  {AnalyticsParameters::Level, std::to_string(mode == VezivuvGameMode::Solo ? hub.GameLevel() : 0)}});
}

void Arena_MatchMaker::SelectGameMode(VezivuvGameMode gameMode)
{
    _offlineGame = gameMode != VezivuvGameMode::Multi;
    switch (gameMode)
    {
    case VezivuvGameMode::Solo: LaunchSoloGameMode(); break;
    case VezivuvGameMode::Challenge: LaunchChallengeGameMode(); break;
    case VezivuvGameMode::Multi: RequestMatchMaking(); break;
    }
}

Task<> Arena_MatchMaker::LaunchSoloGameMode()
{
    Arena_Manager::Instance()->SetPlayersCount(1);
    if (const auto room = co_await RequestBotRoom())
    {
        SubscribeToGame(*room, false, true);
        Arena_Progression::Instance()->CallStartGameEvent();
    }
}

Task<> Arena_MatchMaker::LaunchChallengeGameMode()
{
    ShowBotRoomWait();
    Arena_Manager::Instance()->SetPlayersCount(1);
    if (const auto room = co_await RequestBotRoom())
        SubscribeToGame(*room, false, false);
}

Task<> Arena_MatchMaker::RequestMatchMaking()
{
    Arena_UIManager::Instance()->SetQuitButtonStatus(true);
    _playerNotFoundText->GetObject().SetActive(false);
    if (Arena_LifeManager::StoredLives() < 1)
    {
        Hide(*_backFromMatchmakingButton);
        co_return;
    }

    SetButtonState(*_searchOpponentButton, false, true, TR_GAME_WAITING);
    _searchSeedCostHolder->SetActive(false);
    Hide(*_dummyGameButton);
    const auto reply = co_await CallRoomFunction("Arena");
    if (reply == Pending)
        SubscribeToPending();
    else if (reply)
        SubscribeToGame(*reply, true, false);
}

Task<> Arena_MatchMaker::CreateDummies()
{
    ShowBotRoomWait();
    if (const auto room = co_await RequestBotRoom())
    {
        Arena_Progression::Instance()->SetIsDummy(true);
        SubscribeToGame(*room, false, false);
    }
}

void Arena_MatchMaker::ShowBotRoomWait()
{
    Hide(*_searchOpponentButton);
    SetButtonState(*_dummyGameButton, false, true, TR_GAME_WAITING);
}

Task<std::optional<std::string>> Arena_MatchMaker::RequestBotRoom()
{
    co_await KillPending();
    if (_hasQuit)
        co_return std::nullopt;
    co_return co_await CallRoomFunction("ArenaDummy");
}

Task<std::optional<std::string>> Arena_MatchMaker::CallRoomFunction(std::string name)
{
    const std::string playersCount = std::to_string(Arena_Manager::Instance()->PlayersCount());
    log::Info("Asking {} for a room of {} in {}", name, playersCount, _requestedGameId);
    const backend::Response response =
        co_await Backend().GetFunctions().Call(name, {{"userId", PlayerManager::playerKeyId()},
                                                      {"gameId", _requestedGameId},
                                                      {"playersCount", playersCount},
                                                      {"qvy", CloudDatabase::EnvironmentDBPath}});
    const bool isUsable = response.Ok() && IsKey(response.body);
    if (_hasQuit)
    {
        // Nobody is to wait for a player who has gone.
        if (isUsable && response.body != Pending)
        {
            EnterRoom(response.body, name == "Arena");
            LeaveRoom();
        }
        co_return std::nullopt;
    }
    if (isUsable)
        co_return response.body;
    ShowFailure(response.body);
    co_return std::nullopt;
}

void Arena_MatchMaker::ShowFailure(std::string_view reason)
{
    log::Warning("Matchmaking gave no room: {}", reason);
    _playerNotFoundText->GetObject().SetActive(true);
    Hide(*_dummyGameButton);
    Arena_UIManager::Instance()->SetQuitButtonStatus(true);
}

void Arena_MatchMaker::SubscribeToPending()
{
    _inPending = true;
    log::Info("Subscribe to Pending");
    _botTimer = Start(TimerForDummies());
    _pendingListener = PendingEntry().OnValue(*this, &Arena_MatchMaker::HandlePendingChanged);
}

void Arena_MatchMaker::HandlePendingChanged(const Snapshot& entry)
{
    const std::string room = entry.GetValue().AsText();
    if (room == Pending || !entry.GetValue().IsText() || !IsKey(room))
        return;
    _pendingListener.Remove();
    SubscribeToGame(room, true, false);
}

Routine Arena_MatchMaker::TimerForDummies()
{
    co_await Seconds(_timeOutBeforeDummy);
    if (!_inPending)
        co_return;
    log::Info("TIMER FOR DUMMIES DONE");
    _botTimer = {};
    CreateDummies();
}

Task<> Arena_MatchMaker::KillPending()
{
    _pendingListener.Remove();
    if (!std::exchange(_inPending, false))
        co_return;
    _botTimer.Stop();
    co_await Tolerate(PendingEntry().Remove());
}

void Arena_MatchMaker::EnterRoom(std::string gameRoomId, bool online)
{
    _gameRoomId = std::move(gameRoomId);
    _onlineGame = online;
    _dbGameRef = CloudDatabase::Child(DatabaseNode::Matchmaker, _requestedGameId + "/games/" + _gameRoomId);
}

Task<> Arena_MatchMaker::SubscribeToGame(std::string gameRoomId, bool online, bool skipStartButton)
{
    EnterRoom(std::move(gameRoomId), online);
    if (online)
        _cancelWait = Start(WaitForCancelGame());
    co_await KillPending();
    if (_hasQuit)
        co_return;

    Hide(*_searchOpponentButton);
    Hide(*_dummyGameButton);
    Hide(*_cancelSearchingButton);
    Hide(*_backFromMatchmakingButton);
    _playerNotFoundText->GetObject().SetActive(false);
    SetButtonState(*_readyButton, true, !skipStartButton);

    co_await WriteLocalUser();
    if (_hasQuit)
        co_return;
    _roomListener = _dbGameRef.OnValue(*this, &Arena_MatchMaker::HandleGameChanged);
    if (skipStartButton)
        RequestReady();
    co_await PresentContestants();
}

Task<> Arena_MatchMaker::WriteLocalUser()
{
    const PlayerManager& player = *PlayerManager::Instance();
    return Tolerate(LocalUser().Update(Value::Map{{"name", player.Name},
                                                  {"characterIndex", player.CharacterIndex},
                                                  {"character/hat", player.Character.HatIndex},
                                                  {"character/collar", player.Character.CollarIndex},
                                                  {"character/belt", player.Character.BeltIndex},
                                                  {"character/skin", player.Character.SkinIndex}}));
}

Task<> Arena_MatchMaker::PresentContestants()
{
    const Ref<Arena_Customizer> customizer = Arena_Customizer::Instance();
    customizer->OutLogo();
    co_await Delay(250);
    if (_hasQuit)
        co_return;
    if (!Arena_Progression::Instance()->GameEnded())
        Arena_UIManager::Instance()->SlidersAnimator()->SetTrigger("In");
    for (const Ref<Arena_CharacterBox> box : std::vector(customizer->CharacterBoxList()))
        co_await Tolerate(box->Initialize(_offlineGame));
}

void Arena_MatchMaker::RequestReady()
{
    Arena_UIManager::Instance()->FadeLoadingScreen("Out");
    _localPlayerReady = true;
    SetButtonState(*_readyButton, false, _readyButton->GetObject().IsActive(), TR_PLAYER_WAITING);
    WriteState("ready");
}

Task<> Arena_MatchMaker::WriteState(std::string state)
{
    return Tolerate(LocalUser().Child("state").Set(std::move(state)));
}

void Arena_MatchMaker::HandleGameChanged(const Snapshot& room)
{
    Arena_Progression& progression = *Arena_Progression::Instance();
    int readyCount = 0;
    bool hasQuitter = false;
    for (const Snapshot& user : room.Child("users").Children())
    {
        progression.AddPlayerOnce(user.Key());
        const std::string state = user.GetValue()["state"].AsText();
        // The opponent may have seen both ready, and gone on, before this client did.
        if (state == "ready" || state == "playing")
        {
            progression.SetStatusPlayer(user.Key(), "ready");
            ++readyCount;
        }
        else if (state == "quitted" && user.Key() != PlayerManager::playerKeyId())
        {
            progression.SetIsAdversaryLeaved(true);
            hasQuitter = true;
        }
    }

    if (progression.GameEnded())
        return;
    if (readyCount == Arena_Manager::Instance()->PlayersCount())
        StartPlaying();
    else if (hasQuitter)
        progression.AdversaireAbandon();
    else
        log::Info("still waiting");
}

Task<> Arena_MatchMaker::StartPlaying()
{
    _roomListener.Remove();
    _cancelWait.Stop();
    co_await RequestPlaying();
    if (_hasQuit)
        co_return;
    log::Info("NEW GAME!!");
    if (_onlineGame)
    {
        if (PlayerManager::Instance()->Tickets() >= 1)
            co_await wallet::Keep(GainType::TICKET, -1);
        if (_hasQuit)
            co_return;
    }
    HideWaitingControls();
    Arena_Progression::Instance()->JoinGame(_requestedGameId, _gameRoomId);
}

void Arena_MatchMaker::HideWaitingControls()
{
    Hide(*_cancelSearchingButton);
    Hide(*_readyButton);
    _cancelGameTimerHolder->SetActive(false);
}

Routine Arena_MatchMaker::WaitForCancelGame()
{
    Arena_Progression& progression = *Arena_Progression::Instance();
    _cancelGameTimerHolder->SetActive(true);
    for (float counter = _timeBeforeCancelGame; counter > 0; --counter)
    {
        _cancelGameTimer->SetText(fmt::format("{:.0f}", counter));
        _cancelGameClockImage->_fillAmount = counter / _timeBeforeCancelGame;
        co_await Seconds(1);
        if (progression.GameEnded())
            co_return;
    }
    _cancelGameTimerHolder->SetActive(false);
    if (_localPlayerReady)
        progression.AdversaireAbandon("p_arena_opponent_not_ready");
    else
        progression.LocalPlayerLose();
}

void Arena_MatchMaker::GameQuit()
{
    if (std::exchange(_hasQuit, true) || _requestedGameId.empty() || PlayerManager::playerKeyId().empty())
        return;
    _roomListener.Remove();
    KillPending();
    if (_dbGameRef)
        LeaveRoom();
}

void Arena_MatchMaker::LeaveRoom()
{
    const bool isOpponentGone = Arena_Progression::Exists() && Arena_Progression::Instance()->IsAdversaryLeaved();
    if (_onlineGame && !isOpponentGone)
        WriteState("quitted");
    else
        Tolerate(_dbGameRef.Remove());
}

backend::Reference Arena_MatchMaker::PendingEntry() const
{
    return CloudDatabase::Child(DatabaseNode::Matchmaker,
                                _requestedGameId + "/pending/users/" + PlayerManager::playerKeyId());
}

backend::Reference Arena_MatchMaker::LocalUser() const
{
    return _dbGameRef.Child("users/" + PlayerManager::playerKeyId());
}
} // namespace tov

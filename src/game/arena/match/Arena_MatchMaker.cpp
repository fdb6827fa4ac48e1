/*
 * Takes the player from a chosen mode to a running match through a room in the cloud database. A
 * server function answers with a room, or puts an online search on a waiting list that falls back
 * to a bot room after a while. SubscribeToGame then writes the player into the room and listens to
 * it until enough users are ready, when StartPlaying hands over to Arena_Progression. EnterRoom
 * has to run before anything touches the room, as it sets the reference the writes use. GameQuit
 * cancels the token that several of the waits are tied to.
 */
#include "game/arena/match/Arena_MatchMaker.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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
void Hide(Button& button)
{
    Arena_MatchMaker::SetButtonState(button, false, false);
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
    // An empty text keeps the present label; any other needs a child named "Text" below the
    // button.
    if (!text.empty())
        KeepTranslated(button.GetObject().FindBelow("Text")->Require<Label>(), text);
}

void Arena_MatchMaker::Initialize()
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    const VezivuvGameMode mode = hub.GameMode();
    _requestedGameId = hub.GameId();
    // A room that arrives through this callback is entered just to be left again: LeaveRoom needs
    // the reference and the online flag that EnterRoom sets.
    _waitingList =
        std::make_unique<Arena_WaitingList>(_requestedGameId, _quit, [this](const std::string& room, bool online) {
            EnterRoom(room, online);
            LeaveRoom();
        });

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
    // Only a solo game reports its level; the other modes log 0.
    LogAnalytics("MinigameStarted",
                 {{AnalyticsParameters::Type, _requestedGameId},
                  {AnalyticsParameters::Mode, EnumName(mode)},
                  {AnalyticsParameters::Level, std::to_string(mode == VezivuvGameMode::Solo ? hub.GameLevel() : 0)}});
}

void Arena_MatchMaker::SelectGameMode(VezivuvGameMode gameMode)
{
    // This tells the mode and not the kind of room: a Multi search that ends with a bot keeps it
    // false, while _onlineGame is false there.
    _offlineGame = gameMode != VezivuvGameMode::Multi;
    switch (gameMode)
    {
    // The tasks are not awaited, so this returns while the room is still being requested.
    case VezivuvGameMode::Solo: LaunchSoloGameMode(); break;
    case VezivuvGameMode::Challenge: LaunchChallengeGameMode(); break;
    case VezivuvGameMode::Multi: RequestMatchMaking(); break;
    }
}

Task<> Arena_MatchMaker::LaunchSoloGameMode()
{
    // Set before the request, which sends the count along, and compared later with the number of
    // ready users.
    Arena_Manager::Instance()->SetPlayersCount(1);
    if (const auto room = co_await RequestBotRoom())
    {
        // Not awaited either, so the start event does not wait for the player to be written into
        // the room.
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
    // Without a life no search begins, and the quit button turned on above is the way out.
    if (Arena_LifeManager::StoredLives() < 1)
    {
        Hide(*_backFromMatchmakingButton);
        co_return;
    }

    SetButtonState(*_searchOpponentButton, false, true, TR_GAME_WAITING);
    _searchSeedCostHolder->SetActive(false);
    Hide(*_dummyGameButton);
    const auto reply = co_await CallRoomFunction("Arena");
    // There are three cases: the pending mark leads to the list, a room id leads into that room,
    // and an empty reply needs nothing more because CallRoomFunction has shown the failure.
    if (reply == Arena_WaitingList::Pending)
        WaitOnList();
    else if (reply)
        SubscribeToGame(*reply, true, false);
}

Task<> Arena_MatchMaker::CreateDummies()
{
    ShowBotRoomWait();
    if (const auto room = co_await RequestBotRoom())
    {
        // Marked before subscribing, so the progression knows of the bot by the time room changes
        // come in.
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
    // Off the list first, so that the player does not wait for an opponent and ask for a bot at
    // once.
    co_await LeaveWaitingList();
    co_return co_await CallRoomFunction("ArenaDummy");
}

Task<std::optional<std::string>> Arena_MatchMaker::CallRoomFunction(std::string name)
{
    const auto reply = co_await _waitingList->Ask(name, Arena_Manager::Instance()->PlayersCount());
    if (!reply)
        ShowFailure();
    co_return reply;
}

void Arena_MatchMaker::ShowFailure()
{
    _playerNotFoundText->GetObject().SetActive(true);
    Hide(*_dummyGameButton);
    Arena_UIManager::Instance()->SetQuitButtonStatus(true);
}

Task<> Arena_MatchMaker::WaitOnList()
{
    log::Info("Subscribe to Pending");
    // The wait for a room begins before the timer and is awaited after it, so the two run side by
    // side.
    const Task<std::string> room = _waitingList->WaitForRoom();
    _botTimer = Start(TimerForDummies());
    SubscribeToGame(co_await room, true, false);
}

Routine Arena_MatchMaker::TimerForDummies()
{
    co_await Seconds(_timeOutBeforeDummy);
    // Off the list by now means a room was found or the search was left, and no bot is wanted.
    if (!_waitingList->IsOnList())
        co_return;
    log::Info("TIMER FOR DUMMIES DONE");
    // CreateDummies leads to LeaveWaitingList, which stops this timer. Letting go of the handle
    // first keeps the routine from stopping itself in the middle of that call.
    _botTimer = {};
    CreateDummies();
}

Task<> Arena_MatchMaker::LeaveWaitingList()
{
    _botTimer.Stop();
    return _waitingList->Leave();
}

void Arena_MatchMaker::EnterRoom(std::string gameRoomId, bool online)
{
    _gameRoomId = std::move(gameRoomId);
    _onlineGame = online;
    _dbGameRef = CloudDatabase::Child(DatabaseNode::Matchmaker, _requestedGameId + "/games/" + _gameRoomId);
}

// The room id is taken by value because callers do not all wait for this task, and their own copy
// may be gone after its first suspension.
Task<> Arena_MatchMaker::SubscribeToGame(std::string gameRoomId, bool online, bool skipStartButton)
{
    EnterRoom(std::move(gameRoomId), online);
    // The limit on getting ready applies to online rooms; with a bot the player may take any time.
    if (online)
        _cancelWait = Start(WaitForCancelGame());
    co_await LeaveWaitingList();

    Hide(*_searchOpponentButton);
    Hide(*_dummyGameButton);
    Hide(*_cancelSearchingButton);
    Hide(*_backFromMatchmakingButton);
    _playerNotFoundText->GetObject().SetActive(false);
    // When the start button is skipped it is enabled but hidden, and RequestReady below does its
    // work.
    SetButtonState(*_readyButton, true, !skipStartButton);

    // Written before the listener is added, so that the room already holds this player when
    // changes are first read.
    co_await _quit.Unless(WriteLocalUser());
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
    co_await _quit.Unless(Delay(250));
    // The match may have ended during the short delay, and then the bar stays away.
    if (!Arena_Progression::Instance()->GameEnded())
        Arena_UIManager::Instance()->SlidersAnimator()->SetTrigger("In");
    // Walks over a copy, since the customizer's list could change during the waits between boxes.
    for (const Ref<Arena_CharacterBox> box : std::vector(customizer->CharacterBoxList()))
        co_await Tolerate(box->Initialize(_offlineGame));
}

void Arena_MatchMaker::RequestReady()
{
    Arena_UIManager::Instance()->FadeLoadingScreen("Out");
    // Decides who is blamed if the wait for the opponent runs out.
    _localPlayerReady = true;
    // Passing the button's present visibility keeps one hidden by a skipped start hidden.
    SetButtonState(*_readyButton, false, _readyButton->GetObject().IsActive(), TR_PLAYER_WAITING);
    WriteState("ready");
}

Task<> Arena_MatchMaker::WriteState(std::string state)
{
    return Tolerate(LocalUser().Child("state").Set(std::move(state)));
}

// Works from the whole room at each change, so the count starts from zero and users seen before
// turn up again. In a room for two, one "ready" and one "playing" make 2 and start the match.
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

    // Users and states are still recorded after the end, but they can no longer start or decide a
    // match.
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
    // Further changes, such as a state going on to "playing", would otherwise start the match
    // again.
    _roomListener.Remove();
    // Left running, this countdown would declare a winner in the middle of the match.
    _cancelWait.Stop();
    co_await _quit.Unless(RequestPlaying());
    log::Info("NEW GAME!!");
    // Only an online room costs a ticket. A player with none still plays, and a bot found through
    // a Multi search is free.
    if (_onlineGame && PlayerManager::Instance()->Tickets() >= 1)
        co_await _quit.Unless(wallet::Keep(GainType::TICKET, -1));
    HideWaitingControls();
    Arena_Progression::Instance()->JoinGame(_requestedGameId, _gameRoomId);
}

// Runs both when play begins and when the game ends, in case it ends while players are still
// waiting.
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
        // With a limit of 10, a counter of 7 shows "7" and a clock filled to 0.7.
        _cancelGameClockImage->_fillAmount = counter / _timeBeforeCancelGame;
        co_await Seconds(1);
        // Checked after each second, so that a match decided meanwhile does not get a second
        // result.
        if (progression.GameEnded())
            co_return;
    }
    _cancelGameTimerHolder->SetActive(false);
    // A player who was ready wins by the opponent's absence; one who was not loses.
    if (_localPlayerReady)
        progression.AdversaireAbandon("p_arena_opponent_not_ready");
    else
        progression.LocalPlayerLose();
}

void Arena_MatchMaker::GameQuit()
{
    // Read before cancelling, so that a second call leaves the room alone. Nothing is done either
    // before Initialize has made the list, or without a player key, which the path to the user's
    // entry needs.
    const bool hadQuit = _quit.IsCancelled();
    _quit.Cancel();
    if (hadQuit || !_waitingList || PlayerManager::playerKeyId().empty())
        return;
    _roomListener.Remove();
    // Stopped so that it cannot ask for a bot room after the player has gone.
    _botTimer.Stop();
    _waitingList->Quit();
    // Quitting during the search leaves no room to clean up, as the reference is still unset.
    if (_dbGameRef)
        LeaveRoom();
}

void Arena_MatchMaker::LeaveRoom()
{
    // The progression may be gone by now, and then the opponent counts as present.
    const bool isOpponentGone = Arena_Progression::Exists() && Arena_Progression::Instance()->IsAdversaryLeaved();
    // An opponent who is still there learns of the departure from this state, through
    // HandleGameChanged. With a bot, or once the opponent has left, nobody needs the room and it
    // is removed.
    if (_onlineGame && !isOpponentGone)
        WriteState("quitted");
    else
        Tolerate(_dbGameRef.Remove());
}

backend::Reference Arena_MatchMaker::LocalUser() const
{
    return _dbGameRef.Child("users/" + PlayerManager::playerKeyId());
}
} // namespace tov

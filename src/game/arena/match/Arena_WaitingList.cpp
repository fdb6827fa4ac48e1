/*
 * Asks the matchmaker for a room for one player and one game, and keeps that player's entry on the
 * list in order. Ask gets either a room id or Pending from a cloud function; after Pending,
 * WaitForRoom listens to the entry until a usable room id is written there. Leave and Quit share
 * RemoveEntry, which stops the listener and deletes the entry only while _onList is set.
 */
#include "game/arena/match/Arena_WaitingList.h"

#include "backend/common/Path.h"
#include "game/Game.h"
#include "game/arena/match/Tolerate.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// A room id goes into database paths, so it must be a single key.
bool IsKey(const std::string& reply)
{
    // "pending" has to pass here, since Ask returns it as a reply; code that needs a real room
    // compares with Pending as well.
    return reply != "error" && backend::Path::IsValidKey(reply);
}
} // namespace

Arena_WaitingList::Arena_WaitingList(std::string gameId, Cancellation quit, AbandonRoom abandonRoom)
    : _gameId(std::move(gameId)), _quit(std::move(quit)), _abandonRoom(std::move(abandonRoom))
{
}

Task<std::optional<std::string>> Arena_WaitingList::Ask(std::string function, int playersCount)
{
    // Unless ends this wait alone. Call runs on after a quit, which is how it can still give up a
    // room that arrives late.
    const backend::Response response = co_await _quit.Unless(Call(function, playersCount));
    if (response.Ok() && IsKey(response.body))
        co_return response.body;
    log::Warning("Matchmaking gave no room: {}", response.body);
    co_return std::nullopt;
}

Task<backend::Response> Arena_WaitingList::Call(std::string function, int playersCount)
{
    const std::string count = std::to_string(playersCount);
    log::Info("Asking {} for a room of {} in {}", function, count, _gameId);
    const backend::Response response =
        co_await Backend().GetFunctions().Call(function, {{"userId", PlayerManager::playerKeyId()},
                                                          {"gameId", _gameId},
                                                          {"playersCount", count},
                                                          {"qvy", CloudDatabase::EnvironmentDBPath}});
    // Nobody is to wait for a player who has gone.
    if (_quit.IsCancelled() && response.Ok() && IsKey(response.body) && response.body != Pending)
        _abandonRoom(response.body, function == "Arena");
    co_return response;
}

Task<std::string> Arena_WaitingList::WaitForRoom()
{
    _onList = true;
    // The source must exist before the listener does, because HandleEntryChanged completes it.
    _roomArrived.emplace();
    const Task<std::string> room = _roomArrived->GetTask();
    _entryListener = Entry().OnValue(*this, &Arena_WaitingList::HandleEntryChanged);
    return _quit.Unless(room);
}

void Arena_WaitingList::HandleEntryChanged(const backend::Snapshot& entry)
{
    const std::string room = entry.GetValue().AsText();
    if (room == Pending || !entry.GetValue().IsText() || !IsKey(room))
        return;
    // Removed first, so that a later change of the entry cannot complete the same source again.
    _entryListener.Remove();
    _roomArrived->Complete(room);
}

Task<> Arena_WaitingList::Leave()
{
    return _quit.Unless(RemoveEntry());
}

void Arena_WaitingList::Quit()
{
    if (_roomArrived)
        _roomArrived->Cancel();
    RemoveEntry();
}

Task<> Arena_WaitingList::RemoveEntry()
{
    _entryListener.Remove();
    // The flag is cleared before the wait, so a Quit during Leave does not delete the entry a
    // second time.
    if (std::exchange(_onList, false))
        co_await Tolerate(Entry().Remove());
}

backend::Reference Arena_WaitingList::Entry() const
{
    return CloudDatabase::Child(DatabaseNode::Matchmaker, _gameId + "/pending/users/" + PlayerManager::playerKeyId());
}
} // namespace tov

#pragma once

#include "backend/client/Functions.h"
#include "backend/client/Reference.h"
#include "core/Task.h"

#include <functional>
#include <optional>
#include <string>

namespace tov
{
// The matchmaker's side of the waiting list: it asks the room functions for a room, follows the player's entry on the
// list until a room is written there, and takes the player off it. Every wait through it ends as cancelled once the
// player has quit; a room that a function still makes for a player who has gone is handed back to be left at once.
class Arena_WaitingList : public Tracked
{
public:
    // The reply of "Arena" when the player is put on the list.
    static constexpr std::string_view Pending = "pending";
    using AbandonRoom = std::function<void(const std::string& room, bool online)>;

    Arena_WaitingList(std::string gameId, Cancellation quit, AbandonRoom abandonRoom);

    // The function's reply: a room id, or "pending". Nothing, and a warning, when it gives neither.
    Task<std::optional<std::string>> Ask(std::string function, int playersCount);
    // The room that is written on the player's entry.
    Task<std::string> WaitForRoom();
    // Whether the player may still be on the list.
    bool IsOnList() const { return _onList; }
    Task<> Leave();
    // After the player has quit: off the list, without waiting.
    void Quit();

private:
    Task<backend::Response> Call(std::string function, int playersCount);
    void HandleEntryChanged(const backend::Snapshot& entry);
    Task<> RemoveEntry();
    backend::Reference Entry() const;

    std::string _gameId;
    Cancellation _quit;
    AbandonRoom _abandonRoom;
    backend::Listener _entryListener;
    std::optional<TaskSource<std::string>> _roomArrived;
    // The player may have an entry left from an earlier search.
    bool _onList = true;
};
} // namespace tov

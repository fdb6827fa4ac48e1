/*
 * Matches the players of a minigame in twos, or seats one player with bots. A caller who finds
 * nobody leaves a pending entry and an arrival time; when a later caller is paired with it, the
 * room's id takes the place of "pending" in that entry. Both functions check their arguments first
 * and then work through a Lobby made for the one call. Expire clears old entries and rooms, game
 * by game.
 */
#include "backend/service/functions/Arena.h"

#include "backend/common/PushKeys.h"
#include "backend/service/Holdings.h"

namespace tov::backend
{

namespace
{

// Both the reply to a caller who has to wait and the mark in its entry. LongestWaiter takes only
// users whose entry still holds it.
constexpr const char* Pending = "pending";
constexpr int MaxPlayers = 8;
constexpr size_t RoomsExpiredAtOnce = 5000;
// How long a waiter's entry outlives its wait, so that a room id written into it can still be read.
constexpr int64_t EntryGraceMilliseconds = 60'000;

// One minigame's waiting list and rooms.
class Lobby
{
public:
    // Keeps a reference to the environment, which must therefore outlive the lobby.
    Lobby(const Environment& environment, std::string_view game, int64_t roomsPerPlayer)
        : _environment(environment), _world(environment.World()), _game(game),
          _node(environment.Root() / "MatchMaker" / game), _arrivals(environment.Notes() / "waiting" / game),
          _roomsPerPlayer(roomsPerPlayer)
    {
    }

    // Arrivals older than the wait setting are passed over, and so are users whose entry no longer
    // says pending, such as those already paired. The entry is tested last, so it is read only for
    // a user who would beat the best so far. With arrivals at 300, 100 and 200, all pending, the
    // one at 100 is chosen.
    std::optional<std::string> LongestWaiter(const std::string& except) const
    {
        int64_t earliest = INT64_MAX;
        std::optional<std::string> waiter;
        const int64_t staleBefore = StaleBefore();
        const Value arrivals = _world.Read(_arrivals);
        for (const auto& [uid, arrival] : arrivals.Children())
        {
            const int64_t time = arrival.AsInt64();
            if (uid != except && time >= staleBefore && time < earliest && _world.Read(Entry(uid)) == Value(Pending))
            {
                earliest = time;
                waiter = uid;
            }
        }
        return waiter;
    }

    // Asking again while waiting overwrites the arrival time, so the wait starts anew.
    void Wait(const std::string& uid) const { _world.Write({{Entry(uid), Pending}, {_arrivals / uid, _world.Now()}}); }

    // One write makes the room, tells the waiter its id and drops any entry the caller had from an
    // earlier wait; the caller gets the id as its reply. The arrival times stay behind harmlessly,
    // since the entries no longer say pending, until Expire removes them.
    void Pair(const std::string& room, const std::string& waiter, const std::string& uid) const
    {
        NoteRoom(_environment, waiter, _game, room, _roomsPerPlayer);
        NoteRoom(_environment, uid, _game, room, _roomsPerPlayer);
        _world.Write({{Users(room), Value::Map{{waiter, Seat(waiter)}, {uid, Seat(uid)}}},
                      {Entry(waiter), room},
                      {Entry(uid), Value()}});
    }

    void SeatWithBots(const std::string& room, const std::string& uid, int64_t bots) const
    {
        NoteRoom(_environment, uid, _game, room, _roomsPerPlayer);
        Value users = Value::Map{{uid, Seat(uid)}};
        for (int64_t bot = 0; bot < bots; ++bot)
            users.Edit(std::string(BotPrefix) + std::to_string(bot)).Set("state", "ready");
        _world.Write(Users(room), std::move(users));
    }

    void Expire() const
    {
        Changes changes;
        // With a wait of 30 seconds, an entry goes once its arrival is more than 90 seconds old.
        const int64_t forgetBefore = StaleBefore() - EntryGraceMilliseconds;
        const Value arrivals = _world.Read(_arrivals);
        for (const auto& [uid, arrival] : arrivals.Children())
        {
            if (arrival.AsInt64() < forgetBefore)
                changes.insert(changes.end(), {{Entry(uid), Value()}, {_arrivals / uid, Value()}});
        }

        // A room's id starts with the time at which it was made, so the oldest come first.
        const int64_t lifetime = 1000 * _environment.PositiveSetting("Arena/RoomSeconds");
        // Made the same way as the start of an id in NewRoomId, so comparing the texts compares
        // the times.
        const std::string firstKept = PushKeys::LowerBound(_world.Now() - lifetime);
        for (const std::string& room : _world.Keys(_node / "games", RoomsExpiredAtOnce))
        {
            if (room < firstKept)
                changes.push_back({_node / "games" / room, Value()});
        }
        _world.Write(std::move(changes));
    }

private:
    Path Entry(std::string_view uid) const { return _node / "pending" / "users" / uid; }
    Path Users(std::string_view room) const { return _node / "games" / room / "users"; }
    int64_t StaleBefore() const { return _world.Now() - 1000 * _environment.PositiveSetting("Arena/WaitSeconds"); }

    Value Seat(const std::string& uid) const
    {
        return Value::Map{{"name", _environment.NameOf(uid)}, {"characterIndex", _environment.AvatarOf(uid)}};
    }

    const Environment& _environment;
    Transaction& _world;
    const std::string _game;
    const Path _node;
    // When each user began to wait.
    const Path _arrivals;
    const int64_t _roomsPerPlayer;
};

// The random end tells apart rooms made at the same moment.
std::string NewRoomId(const Call& call)
{
    return PushKeys::LowerBound(call.world.Now()) + call.chance.Id(12);
}

} // namespace

std::string FindOpponent(const Call& call)
{
    const std::string& uid = call.OwnId();
    const Environment environment = call.GetEnvironment();
    const Lobby lobby(environment, call.OneOf("gameId", environment, "Games"), call.options.roomsPerAccount);
    // Called for its check alone: any number but 2 is refused.
    call.Number("playersCount", 2, 2);

    const std::optional<std::string> waiter = lobby.LongestWaiter(uid);
    if (!waiter)
    {
        lobby.Wait(uid);
        return Pending;
    }
    const std::string room = NewRoomId(call);
    lobby.Pair(room, *waiter, uid);
    return room;
}

std::string OpenBotRoom(const Call& call)
{
    const std::string& uid = call.OwnId();
    const Environment environment = call.GetEnvironment();
    const Lobby lobby(environment, call.OneOf("gameId", environment, "Games"), call.options.roomsPerAccount);
    const int64_t players = call.Number("playersCount", 1, MaxPlayers);

    const std::string room = NewRoomId(call);
    // The caller is one of the players, so 4 players mean 3 bots, and 1 means none.
    lobby.SeatWithBots(room, uid, players - 1);
    return room;
}

void ExpireRoomsAndWaiters(const Environment& environment)
{
    // The limit of 0 rooms per player has no effect here, as Expire never notes a room.
    for (const std::string& game : environment.List("Games"))
        Lobby(environment, game, 0).Expire();
}

} // namespace tov::backend

/*
 * Keeps notes per account of its devices and rooms, and holds each kind to a limit in its own way:
 * AdmitDevice refuses a device too many, while NoteRoom ends old rooms to make place for the new
 * one. Both first discount notes that the world no longer bears out, so an account is not charged
 * for what it has lost.
 */
#include "backend/service/Holdings.h"

#include <fmt/format.h>

#include <algorithm>

namespace tov::backend
{

namespace
{

Path Devices(const Environment& environment)
{
    return environment.Notes() / "devicesOf";
}

Path Rooms(const Environment& environment)
{
    return environment.Notes() / "roomsOf";
}

Path Room(const Environment& environment, std::string_view game, std::string_view room)
{
    return environment.Root() / "MatchMaker" / game / "games" / room;
}

} // namespace

void AdmitDevice(const Environment& environment, std::string_view uid, std::string_view device, int64_t most)
{
    Transaction& world = environment.World();
    const Path noted = Devices(environment) / uid;
    const Value owner(std::string{uid});
    // Written again, a record that names the account already adds nothing.
    if (!world.Read(noted / device).IsNull() || world.Read(environment.DeviceRecord(device) / "uid") == owner)
        return;
    const std::vector<std::string> devices = world.Keys(noted);
    // Stale notes are looked for only once the limit is reached, which spares the usual call a
    // read for each device.
    if (most > 0 && std::cmp_greater_equal(devices.size(), most))
    {
        Changes gone;
        for (const std::string& other : devices)
        {
            // A record that is missing differs from the owner too, so its note goes as well.
            if (world.Read(environment.DeviceRecord(other) / "uid") != owner)
                gone.push_back({noted / other, Value()});
        }
        if (!gone.empty())
            world.Write(gone);
        // With a limit of 5 and five notes, two of them stale, 3 remain and the device is admitted
        // as the fourth. With none stale, 5 remain and it is refused.
        if (std::cmp_greater_equal(devices.size() - gone.size(), most))
            throw Error(ErrorCode::TooManyRequests,
                        fmt::format("This account is named by the records of {} devices already.", most));
    }
    world.Write(noted / device, true);
}

void NoteRoom(const Environment& environment, std::string_view uid, std::string_view game, std::string_view room,
              int64_t most)
{
    Transaction& world = environment.World();
    // By room id, the game of each.
    const Path noted = Rooms(environment) / uid;
    Changes changes;
    // In the order of their ids, which start with the time at which each was made.
    std::vector<std::pair<std::string, Path>> open;
    const Value rooms = world.Read(noted);
    for (const auto& [id, itsGame] : rooms.Children())
    {
        const std::string name = itsGame.AsText();
        // The noted text becomes part of a path, so it must be a valid key before the room is
        // looked up. The note of a room that has no children left is dropped.
        if (Path::IsValidKey(name) && world.HasChildren(Room(environment, name, id)))
            open.emplace_back(id, Room(environment, name, id));
        else
            changes.push_back({noted / id, Value()});
    }
    std::ranges::sort(open);
    // Leaves place for the new room: with a limit of 3 and three open, only the oldest is ended,
    // as 2 is below 3. A limit of 0 ends none.
    for (size_t ended = 0; most > 0 && std::cmp_greater_equal(open.size() - ended, most); ++ended)
        changes.insert(changes.end(), {{open[ended].second, Value()}, {noted / open[ended].first, Value()}});
    changes.push_back({noted / room, std::string(game)});
    // The ended rooms, their notes and the new note go out in one write.
    world.Write(std::move(changes));
}

std::vector<Path> HoldingsPlaces(const Environment& environment)
{
    return {Devices(environment), Rooms(environment)};
}

} // namespace tov::backend

#pragma once

#include "backend/service/Environment.h"

namespace tov::backend
{

// What one account holds outside its own record, where its record's limit does not weigh it: the devices whose record
// names it, and the match rooms that it plays in. Each is noted by the account where no client reads, so that one
// account holds only a few of each and cannot fill the disk with records of made-up devices or rooms.

// Throws Error when the record of `device` may not name the account, which the records of `most` devices name already;
// otherwise notes the device. Records that name another account by now no longer count. 0 for no limit.
void AdmitDevice(const Environment& environment, std::string_view uid, std::string_view device, int64_t most);

// Notes a room that has just been opened with the player in it, and ends the player's oldest rooms beyond `most`.
void NoteRoom(const Environment& environment, std::string_view uid, std::string_view game, std::string_view room,
              int64_t most);

// The nodes whose children, by user id, are these notes.
std::vector<Path> HoldingsPlaces(const Environment& environment);

} // namespace tov::backend

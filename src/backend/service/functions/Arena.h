#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Pairs the caller with whoever has waited longest and replies their room, or lets the caller wait: "pending".
std::string FindOpponent(const Call& call);
// Replies a new room with the caller and, in every other place, a bot that is ready.
std::string OpenBotRoom(const Call& call);

// Clears away what clients that vanished have left behind.
void ExpireRoomsAndWaiters(const Environment& environment);

} // namespace tov::backend

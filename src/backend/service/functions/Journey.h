#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Replies "<iteration>_<group>", after giving the caller a place in the running iteration if it has none.
std::string JoinJourney(const Call& call);

// The records of the players whose name or character the changes may touch.
std::vector<Path> PlayersWithNewLooks(const Changes& changes);
// Copies the player's name and character into its latest journey.
void RefreshParticipant(const Environment& environment, std::string_view uid);

// The parents of the nodes that the journeys hold, by user id, about this player.
std::vector<Path> JourneyPlaces(const Environment& environment, std::string_view uid);

} // namespace tov::backend

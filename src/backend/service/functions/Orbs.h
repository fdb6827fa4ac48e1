#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Draws an orb's loot by the table in Backend/Orbs. It writes nothing: the client grants the loot.
std::string OpenOrb(const Call& call);

} // namespace tov::backend

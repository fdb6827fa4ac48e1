#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// The id of the last write of a client (as its sessions name it) that the world holds, 0 for none. A client that has
// had a later one answered is looking at a world that has since been restored from an earlier copy.
std::string LastWriteOf(const Call& call);

} // namespace tov::backend

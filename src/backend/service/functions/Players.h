#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Gives the caller's record what it lacks of a start record, after taking over that of the device's lost account.
std::string CreatePlayer(const Call& call);
// Deletes the caller's record and all that others see of it, but not the login.
std::string DeletePlayer(const Call& call);
// Deletes a login only: the caller's, or the anonymous one that the caller's device record names.
std::string DeleteUser(const Call& call);
// Refuses a name that is empty, too long or blocked.
std::string CheckPseudo(const Call& call);

} // namespace tov::backend

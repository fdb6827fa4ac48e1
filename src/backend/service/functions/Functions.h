#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Throws Error for an unknown name.
Function FindFunction(std::string_view name);

} // namespace tov::backend

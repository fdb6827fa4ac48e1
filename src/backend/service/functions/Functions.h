#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Throws Error for an unknown name.
Function FindFunction(std::string_view name);

// What a call of that function answers when it fails.
HttpResponse FailureOf(std::string_view name, const Error& error);

} // namespace tov::backend

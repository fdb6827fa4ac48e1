#pragma once

#include "backend/common/Http.h"

#include <filesystem>

namespace tov::backend
{

// The response that sends a file of `folder`. Throws Error for a missing one, and for any path or link that leads out.
HttpResponse FindStoredFile(const std::filesystem::path& folder, std::string_view path);

} // namespace tov::backend

#pragma once

#include "backend/store/Store.h"

#include <filesystem>
#include <memory>

namespace tov::backend
{

inline constexpr const char* SqliteFileName = "world.db";

// The store in one SQLite file of `folder`. It starts an empty world only where there is no trace of one: a file that
// is damaged, emptied or not ours throws Error and is left as it is.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& folder, bool durable);

} // namespace tov::backend

#pragma once

#include "backend/store/Store.h"

#include <filesystem>
#include <memory>

namespace tov::backend
{

inline constexpr const char* SqliteFileName = "world.db";
// The page size of a new world. A write usually changes one value on a page of its own (one player's, and its
// client's receipt), and the whole page goes to the journal and through its sync: small pages make a commit's journal a
// quarter of what SQLite's usual 4 KB would. A world made with other pages keeps them.
inline constexpr int SqlitePageBytes = 1024;

// The store in one SQLite file of `folder`. It starts an empty world only where there is no trace of one: a file that
// is damaged, emptied or not ours throws Error and is left as it is.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& folder, bool durable);

} // namespace tov::backend

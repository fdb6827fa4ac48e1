#pragma once

#include "backend/store/Store.h"

#include <chrono>

namespace tov::backend
{

// The store in the schema "tovaria" of a PostgreSQL database, which any number of servers may share. It creates the
// schema where there is none. While the database is away, or cannot make what was committed durable, a transaction
// waits for it for up to `patience`.
std::unique_ptr<Store> OpenPostgresStore(const std::string& address, bool durable,
                                         std::chrono::seconds patience = std::chrono::seconds(60));

} // namespace tov::backend

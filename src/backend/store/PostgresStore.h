#pragma once

#include "backend/store/Store.h"

namespace tov::backend
{

// The store in the schema "tovaria" of a PostgreSQL database, which any number of servers may share. It creates the
// schema where there is none. While the database is away a transaction waits for it, for up to a minute.
std::unique_ptr<Store> OpenPostgresStore(const std::string& address, bool durable);

} // namespace tov::backend

/*
 * Picks the database behind the store: an empty database option selects the SQLite file in the
 * options' folder, anything else goes to PostgreSQL.
 */
#include "backend/store/Store.h"

#include "backend/common/ServiceOptions.h"
#include "backend/store/PostgresStore.h"
#include "backend/store/SqliteStore.h"

namespace tov::backend
{

std::unique_ptr<Store> OpenStore(const ServiceOptions& options)
{
    if (options.database.empty())
        return OpenSqliteStore(options.folder, options.durable);
    return OpenPostgresStore(options.database, options.durable, std::chrono::seconds(options.databaseSeconds));
}

} // namespace tov::backend

/*
 * Wraps SQLite's C handles in owning objects and turns its failures into Error exceptions. A
 * Connection opens the file and runs whole commands; a Statement prepared on it is bound, stepped
 * and read, then reset for its next run. Both report through Connection::Fail, which reads the
 * error state of the connection, so a statement must not outlive its connection.
 */
#include "backend/store/Sqlite.h"

#include "backend/client/Error.h"

#include <sqlite3.h>

namespace tov::backend::sqlite
{

namespace
{

// For as long as an operator's command may hold the file.
constexpr int BusyMilliseconds = 10'000;

// Before the first connection, while SQLite can still be set up. Counting its memory takes one lock of the whole
// process for every allocation, which the writer's thread and the readers' would then take turns at.
void SetUpOnce()
{
    [[maybe_unused]] static const bool setUp = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
}

} // namespace

Connection::Connection(const std::filesystem::path& file)
    : _name(file.filename().string()), _handle(nullptr, sqlite3_close)
{
    SetUpOnce();
    sqlite3* handle = nullptr;
    // Without a create flag, a missing file is a failure. NOMUTEX leaves out the connection's own
    // lock, so only one thread at a time may use it.
    const int status = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails; it has to be closed, and Fail reads
    // the message from it.
    _handle.reset(handle);
    if (status != SQLITE_OK)
        Fail();
    sqlite3_busy_timeout(handle, BusyMilliseconds);
}

void Connection::Execute(const char* sql)
{
    if (sqlite3_exec(_handle.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail();
}

void Connection::RollBack() noexcept
{
    // After some failures SQLite has already done it.
    if (!sqlite3_get_autocommit(_handle.get()))
        sqlite3_exec(_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int Connection::RowsChanged() const
{
    return sqlite3_changes(_handle.get());
}

std::filesystem::path Connection::JournalFile() const
{
    return sqlite3_filename_wal(sqlite3_db_filename(_handle.get(), "main"));
}

void Connection::OnCommit(std::function<void(int pages)> onCommit)
{
    if (!onCommit)
    {
        sqlite3_wal_hook(_handle.get(), nullptr, nullptr);
        _onCommit.reset();
        return;
    }
    // SQLite keeps the bare pointer, so the function lives on the heap, where its address stays
    // the same. Setting a hook also replaces SQLite's automatic checkpoint, so the journal is no
    // longer copied back by itself.
    _onCommit = std::make_unique<std::function<void(int)>>(std::move(onCommit));
    sqlite3_wal_hook(
        _handle.get(),
        [](void* context, sqlite3*, const char*, int pages) {
            (*static_cast<std::function<void(int)>*>(context))(pages);
            // Another status would make the committing statement report an error although its
            // commit stands.
            return SQLITE_OK;
        },
        _onCommit.get());
}

bool Connection::CopyJournal(int& copied)
{
    int pages = 0;
    // A passive checkpoint waits for no reader or writer and may stop short yet return OK: with
    // 100 pages in the journal and a reader that still needs the state at page 60, `copied` can be
    // 60. Pages copied by earlier calls count too.
    const int status = sqlite3_wal_checkpoint_v2(_handle.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &pages, &copied);
    if (status == SQLITE_BUSY)
        return false;
    if (status != SQLITE_OK)
        Fail();
    return true;
}

void Connection::Fail() const
{
    const int code = sqlite3_errcode(_handle.get());
    const char* verdict = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? " is damaged: "
                          : code == SQLITE_FULL || code == SQLITE_IOERR   ? " met a full or failing disk: "
                                                                          : " cannot be used: ";
    throw Error(ErrorCode::Storage, "The database " + _name + verdict + sqlite3_errmsg(_handle.get()));
}

Statement::Statement(Connection& connection, const char* sql)
    : _connection(connection), _handle(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* handle = nullptr;
    // On failure the handle stays null, so there is nothing to finalize when this throws.
    Check(sqlite3_prepare_v3(connection._handle.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr));
    _handle.reset(handle);
}

Statement::ResetOnExit::~ResetOnExit()
{
    // This ends the run and its hold on the database but keeps the bindings. The result would only
    // repeat an error that Step has already thrown.
    sqlite3_reset(statement._handle.get());
}

void Statement::Check(int status) const
{
    if (status != SQLITE_OK)
        _connection.Fail();
}

bool Statement::Step()
{
    const int status = sqlite3_step(_handle.get());
    if (status != SQLITE_ROW && status != SQLITE_DONE)
        _connection.Fail();
    return status == SQLITE_ROW;
}

void Statement::Bind(int index, const std::string& text)
{
    // SQLite takes no copy, so the text must stay in place for as long as the statement runs with
    // it.
    Check(sqlite3_bind_text64(_handle.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void Statement::Bind(int index, int64_t number)
{
    Check(sqlite3_bind_int64(_handle.get(), index, number));
}

void Statement::Bind(int index, Blob blob)
{
    Check(sqlite3_bind_blob64(_handle.get(), index, blob.bytes.data(), blob.bytes.size(), SQLITE_STATIC));
}

// SQLite has no boolean type, so true and false are stored as the blobs 1 and 0, which Scalar can
// tell from integers.
void Statement::Bind(int index, const Value& scalar)
{
    if (scalar.IsText())
        Bind(index, scalar.Text());
    else if (scalar.IsInteger())
        Bind(index, scalar.AsInt64());
    else if (scalar.IsBool())
        Bind(index, Blob{scalar.AsBool() ? "1" : "0"});
    else
        Check(sqlite3_bind_double(_handle.get(), index, scalar.AsDouble()));
}

std::string_view Statement::Text(int column) const
{
    // The bytes are fetched before their length, since fetching may convert the value and change
    // its size. The view lasts only until the next step or reset.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_handle.get(), column));
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(_handle.get(), column))};
}

Value Statement::Scalar(int column) const
{
    switch (sqlite3_column_type(_handle.get(), column))
    {
    case SQLITE_INTEGER: return sqlite3_column_int64(_handle.get(), column);
    case SQLITE_FLOAT: return sqlite3_column_double(_handle.get(), column);
    case SQLITE_TEXT: return Text(column);
    case SQLITE_BLOB: return Text(column) == "1";
    default: return {};
    }
}

} // namespace tov::backend::sqlite

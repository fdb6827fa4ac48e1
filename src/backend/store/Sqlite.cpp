#include "backend/store/Sqlite.h"

#include "backend/client/Error.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <string>

namespace tov::backend::sqlite
{

namespace
{

// For as long as an operator's command may hold the file.
constexpr int BusyMilliseconds = 10'000;

constexpr int FrameHeaderBytes = 24;
constexpr int JournalHeaderBytes = 32;
// Beyond this, frames that wait for their commit's are written without it.
constexpr size_t MostUnwritten = 1 << 20;
// The system's file methods take no more than 128 KB in one call.
constexpr size_t MostAtOnce = 64 << 10;

// The write-ahead journal's file. SQLite writes each frame of a commit in two calls, its header and its page, so that
// a commit of a few dozen pages costs a hundred system calls on the writer's thread. Here the frames are gathered as
// they come, one after the other, and written at once with the page of the commit's last frame, whose header says
// that it ends a commit: a failure is then that write's, and SQLite fails the commit as it would have. No other
// connection reads a frame before the commit that holds it has returned. Whatever else is asked of the file, and any
// write of another shape, first writes what was gathered.
class JournalFile
{
public:
    static const sqlite3_io_methods Methods;

    static size_t RealOffset() { return (sizeof(JournalFile) + 15) & ~size_t{15}; }

    explicit JournalFile(sqlite3_file* real) : _real(real) { _base.pMethods = &Methods; }

    static JournalFile& Of(sqlite3_file* file) { return *reinterpret_cast<JournalFile*>(file); }

    sqlite3_file* Real() const { return _real; }

    int Write(const void* data, int bytes, sqlite3_int64 at)
    {
        const bool isHeader = bytes == FrameHeaderBytes || (bytes == JournalHeaderBytes && at == 0);
        const bool isPage = _afterFrameHeader && at == End();
        if (!isHeader && !isPage)
        {
            if (const int status = WriteUnwritten(); status != SQLITE_OK)
                return status;
            return _real->pMethods->xWrite(_real, data, bytes, at);
        }
        if (!_unwritten.empty() && at != End())
        {
            if (const int status = WriteUnwritten(); status != SQLITE_OK)
                return status;
        }
        if (_unwritten.empty())
            _unwrittenAt = at;
        _unwritten.append(static_cast<const char*>(data), static_cast<size_t>(bytes));
        const bool endsCommit = isPage && _commitFrameNext;
        _afterFrameHeader = bytes == FrameHeaderBytes && !isPage;
        // A frame's header holds its page's number and then, in a commit's last frame only, the size of the database.
        const auto* header = static_cast<const unsigned char*>(data);
        _commitFrameNext = _afterFrameHeader && (header[4] | header[5] | header[6] | header[7]) != 0;
        if (endsCommit || _unwritten.size() >= MostUnwritten)
            return WriteUnwritten();
        return SQLITE_OK;
    }

    int WriteUnwritten()
    {
        _afterFrameHeader = false;
        _commitFrameNext = false;
        if (_unwritten.empty())
            return SQLITE_OK;
        int status = SQLITE_OK;
        for (size_t from = 0; from < _unwritten.size() && status == SQLITE_OK; from += MostAtOnce)
        {
            const size_t bytes = std::min(MostAtOnce, _unwritten.size() - from);
            status = _real->pMethods->xWrite(_real, _unwritten.data() + from, static_cast<int>(bytes),
                                             _unwrittenAt + static_cast<sqlite3_int64>(from));
        }
        _unwritten.clear();
        return status;
    }

private:
    sqlite3_int64 End() const { return _unwrittenAt + static_cast<sqlite3_int64>(_unwritten.size()); }

    // First, as SQLite expects of every file.
    sqlite3_file _base{};
    sqlite3_file* const _real;
    std::string _unwritten;
    sqlite3_int64 _unwrittenAt = 0;
    bool _afterFrameHeader = false;
    bool _commitFrameNext = false;
};

// Calls the real file's method once what was gathered is written.
template <auto Method, class... Arguments>
int Forward(sqlite3_file* file, Arguments... arguments)
{
    JournalFile& journal = JournalFile::Of(file);
    if (const int status = journal.WriteUnwritten(); status != SQLITE_OK)
        return status;
    return (journal.Real()->pMethods->*Method)(journal.Real(), arguments...);
}

const sqlite3_io_methods JournalFile::Methods = {
    .iVersion = 3,
    .xClose =
        [](sqlite3_file* file) {
            JournalFile& journal = Of(file);
            const int written = journal.WriteUnwritten();
            const int closed = journal.Real()->pMethods->xClose(journal.Real());
            journal.~JournalFile();
            return written != SQLITE_OK ? written : closed;
        },
    .xRead = Forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    .xWrite = [](sqlite3_file* file, const void* data, int bytes,
                 sqlite3_int64 at) { return Of(file).Write(data, bytes, at); },
    .xTruncate = Forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    .xSync = Forward<&sqlite3_io_methods::xSync, int>,
    .xFileSize = Forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    .xLock = Forward<&sqlite3_io_methods::xLock, int>,
    .xUnlock = Forward<&sqlite3_io_methods::xUnlock, int>,
    .xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock, int*>,
    .xFileControl = Forward<&sqlite3_io_methods::xFileControl, int, void*>,
    .xSectorSize = [](sqlite3_file* file) { return Of(file).Real()->pMethods->xSectorSize(Of(file).Real()); },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) { return Of(file).Real()->pMethods->xDeviceCharacteristics(Of(file).Real()); },
    .xShmMap = Forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    .xShmLock = Forward<&sqlite3_io_methods::xShmLock, int, int, int>,
    .xShmBarrier =
        [](sqlite3_file* file) {
            Of(file).WriteUnwritten();
            Of(file).Real()->pMethods->xShmBarrier(Of(file).Real());
        },
    .xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap, int>,
    .xFetch = Forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    .xUnfetch = Forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

constexpr const char* VfsName = "tovaria";

// The system's files, with the journal's written as above.
sqlite3_vfs MakeVfs()
{
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs = *real;
    vfs.szOsFile = static_cast<int>(JournalFile::RealOffset()) + real->szOsFile;
    vfs.zName = VfsName;
    vfs.pAppData = real;
    vfs.xOpen = [](sqlite3_vfs* self, sqlite3_filename name, sqlite3_file* file, int flags, int* flagsOut) {
        auto* real = static_cast<sqlite3_vfs*>(self->pAppData);
        if (!(flags & SQLITE_OPEN_WAL))
            return real->xOpen(real, name, file, flags, flagsOut);
        auto* realFile = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + JournalFile::RealOffset());
        const int status = real->xOpen(real, name, realFile, flags, flagsOut);
        if (status != SQLITE_OK)
        {
            // SQLite closes a file that failed to open only when it has methods.
            if (realFile->pMethods)
                realFile->pMethods->xClose(realFile);
            file->pMethods = nullptr;
            return status;
        }
        new (file) JournalFile(realFile);
        return SQLITE_OK;
    };
    return vfs;
}

// Before the first connection, while SQLite can still be set up. Counting its memory takes one lock of the whole
// process for every allocation, which the writer's thread and the readers' would then take turns at.
void SetUpOnce()
{
    [[maybe_unused]] static const bool setUp = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Finding the system's files starts SQLite, after which it can no longer be set up.
        static sqlite3_vfs vfs = MakeVfs();
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
}

} // namespace

Connection::Connection(const std::filesystem::path& file)
    : _name(file.filename().string()), _handle(nullptr, sqlite3_close)
{
    SetUpOnce();
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, VfsName);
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
    Check(sqlite3_prepare_v3(connection._handle.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr));
    _handle.reset(handle);
}

Statement::ResetOnExit::~ResetOnExit()
{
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

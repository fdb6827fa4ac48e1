#pragma once

#include "core/Value.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tov::backend::sqlite
{

// Bytes to be bound as a blob, where a plain string is bound as text.
struct Blob
{
    std::string_view bytes;
};

// An open database file. Every failure is thrown as an Error that names the file and the cause.
class Connection
{
public:
    // The file must exist, though it may be empty.
    explicit Connection(const std::filesystem::path& file);

    void Execute(const char* sql);
    void RollBack() noexcept;
    int RowsChanged() const;
    // The file of its write-ahead journal.
    std::filesystem::path JournalFile() const;

    // Called after each commit of this connection, on its thread, with the pages that the journal now holds, in place
    // of SQLite's own copy of the journal into the file. It must not throw.
    void OnCommit(std::function<void(int pages)> onCommit);
    // Copies what it can of the journal into the file and syncs it, beside other connections' reads and writes; false
    // if another copy was under way. `copied` is then how many of the journal's pages are in the file.
    bool CopyJournal(int& copied);

private:
    friend class Statement;

    [[noreturn]] void Fail() const;

    std::string _name;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
    // Where SQLite finds it, however the connection moves.
    std::unique_ptr<std::function<void(int)>> _onCommit;
};

// A prepared statement.
class Statement
{
public:
    Statement(Connection& connection, const char* sql);

    // Calls `onRow` with this statement for each row.
    template <class OnRow, class... Parameters>
    void ForEach(OnRow onRow, const Parameters&... parameters)
    {
        const ResetOnExit reset{*this};
        [[maybe_unused]] int index = 0;
        (Bind(++index, parameters), ...);
        while (Step())
            onRow(*this);
    }

    template <class... Parameters>
    void Run(const Parameters&... parameters)
    {
        ForEach([](Statement&) {}, parameters...);
    }

    // The first column of the last row, or null.
    template <class... Parameters>
    Value Single(const Parameters&... parameters)
    {
        Value result;
        ForEach([&](Statement& row) { result = row.Scalar(0); }, parameters...);
        return result;
    }

    // Valid until the next row.
    std::string_view Text(int column) const;
    Value Scalar(int column) const;

private:
    struct ResetOnExit
    {
        Statement& statement;
        ~ResetOnExit();
    };

    void Bind(int index, const std::string& text);
    void Bind(int index, int64_t number);
    void Bind(int index, Blob blob);
    // SQLite has no booleans, so they are stored as one-byte blobs.
    void Bind(int index, const Value& scalar);
    void Check(int status) const;
    bool Step();

    Connection& _connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _handle;
};

} // namespace tov::backend::sqlite

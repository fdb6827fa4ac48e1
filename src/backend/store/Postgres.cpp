#include "backend/store/Postgres.h"

#include "backend/store/Store.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <libpq-fe.h>
#include <poll.h>
#include <utility>

namespace tov::backend::postgres
{

namespace
{

constexpr int Binary = 1;
// The answers to more statements than this are collected, so that they never pile up: the server's answers then fit in
// the socket's buffers, and it never waits to send them while the statements are on their way.
constexpr int MaxUnanswered = 256;
// What the store's functions raise when a lock that they take without waiting is held.
constexpr std::string_view LockBusy = "55P03";

// The library's own complaint would repeat the address, with any password in it.
void CheckAddress(const std::string& address)
{
    PQconninfoOption* options = PQconninfoParse(address.c_str(), nullptr);
    if (!options)
        throw Error(ErrorCode::Invalid, "The database address must look like postgresql://user@host/name.");
    PQconninfoFree(options);
}

PGconn* Connect(const std::string& address)
{
    CheckAddress(address);
    // The address comes last, so that it can override the others. They make a silent network end the session.
    const char* keys[] = {"application_name", "connect_timeout", "keepalives_idle",
                          "tcp_user_timeout", "dbname",          nullptr};
    const char* values[] = {"tovaria-server", "5", "5", "15000", address.c_str(), nullptr};
    PGconn* connection = PQconnectdbParams(keys, values, true);
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    return connection;
}

std::string Describe(std::string_view cause)
{
    return "PostgreSQL: " + std::string(cause.substr(0, cause.find('\n')));
}

} // namespace

Rows::Rows(pg_result* result) : _result(result, PQclear) {}

int Rows::Count() const
{
    return PQntuples(_result.get());
}

std::string_view Rows::At(int row, int column) const
{
    return {PQgetvalue(_result.get(), row, column), static_cast<size_t>(PQgetlength(_result.get(), row, column))};
}

Connection::Connection(const std::string& address) : _handle(Connect(address), PQfinish)
{
    if (PQstatus(_handle.get()) != CONNECTION_OK)
        BreakOff();
}

void Connection::BreakOff() const
{
    throw Interrupted(Describe(PQerrorMessage(_handle.get())));
}

// Only a plain error is the statement's fault: a fatal one, or one of the library's, means that the session has ended.
void Connection::Check(const Rows& rows) const
{
    const PGresult* result = rows._result.get();
    if (PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
        return;
    const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (!severity || std::string_view(severity) != "ERROR")
        BreakOff();
    if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE); state && std::string_view(state) == LockBusy)
        throw Busy();
    throw Error(ErrorCode::Storage, Describe(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)));
}

Rows Connection::Execute(const char* script)
{
    Rows rows(PQexec(_handle.get(), script));
    Check(rows);
    return rows;
}

void Connection::Send(const char* sql, Parameters parameters)
{
    PGconn* connection = _handle.get();
    if (_unanswered >= MaxUnanswered)
        Drain();
    bool sent = PQenterPipelineMode(connection);

    const auto [statement, isNew] = _prepared.try_emplace(sql);
    if (isNew)
    {
        statement->second = std::to_string(_names++);
        sent = sent && PQsendPrepare(connection, statement->second.c_str(), sql, 0, nullptr);
        _unconfirmed.push_back(sql);
        ++_unanswered;
    }
    const char* name = statement->second.c_str();

    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string_view parameter : parameters)
    {
        values.push_back(parameter.empty() ? "" : parameter.data());
        lengths.push_back(static_cast<int>(parameter.size()));
    }
    const std::vector<int> formats(values.size(), Binary);
    sent = sent && PQsendQueryPrepared(connection, name, static_cast<int>(values.size()), values.data(), lengths.data(),
                                       formats.data(), Binary);
    // It waits in the library's buffer until an answer is needed or the buffer is full: a transaction's statements
    // then reach the database together, which wakes it up once for them rather than once each.
    if (!sent)
        BreakOff();
    ++_unanswered;
}

Rows Connection::Query(const char* sql, Parameters parameters)
{
    Send(sql, parameters);
    return Drain();
}

Rows Connection::QueryWithin(std::chrono::milliseconds patience, const char* sql, Parameters parameters)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    Send(sql, parameters);
    return Drain(deadline);
}

// Waits until the next answer is in, or throws once the deadline has passed.
void Connection::AwaitAnswer(std::chrono::steady_clock::time_point deadline) const
{
    PGconn* connection = _handle.get();
    if (PQflush(connection) != 0)
        BreakOff();
    while (PQisBusy(connection))
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw NoAnswer();
        pollfd socket{PQsocket(connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)));
        if (!PQconsumeInput(connection))
            BreakOff();
    }
}

void Connection::Push()
{
    if (!PQpipelineSync(_handle.get()))
        BreakOff();
    ++_syncs;
}

// Yields the rows of the last statement. After a plain error the pipeline skips the statements up to its next sync
// point, and the answers are all collected before it is thrown, so that the session can go on.
Rows Connection::Drain(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    PGconn* connection = _handle.get();
    Push();
    Rows last;
    std::exception_ptr failure;
    bool skipped = false;
    while (_syncs > 0)
    {
        if (deadline)
            AwaitAnswer(*deadline);
        Rows rows(PQgetResult(connection));
        const ExecStatusType status = PQresultStatus(rows._result.get());
        if (status == PGRES_PIPELINE_SYNC)
        {
            --_syncs;
            continue;
        }
        skipped |= status == PGRES_PIPELINE_ABORTED;
        if (status != PGRES_PIPELINE_ABORTED && !failure)
        {
            try
            {
                Check(rows);
            }
            catch (const Busy&)
            {
                failure = std::current_exception();
            }
            catch (const Interrupted&)
            {
                throw;
            }
            catch (const Error&)
            {
                failure = std::current_exception();
            }
        }
        last = std::move(rows);
        --_unanswered;
        // Each statement's results end with a null.
        PQclear(PQgetResult(connection));
    }
    // A statement whose preparation a failure skipped is prepared again, under another name, when next sent.
    for (const char* sql : std::exchange(_unconfirmed, {}))
    {
        if (skipped || failure)
            _prepared.erase(sql);
    }
    if (failure)
        std::rethrow_exception(failure);
    return last;
}

bool Connection::AwaitNotification(int milliseconds, std::string_view ignored)
{
    pollfd socket{PQsocket(_handle.get()), POLLIN, 0};
    poll(&socket, 1, milliseconds);
    if (!PQconsumeInput(_handle.get()))
        BreakOff();
    bool notified = false;
    while (PGnotify* notification = PQnotifies(_handle.get()))
    {
        notified |= notification->extra != ignored;
        PQfreemem(notification);
    }
    return notified;
}

} // namespace tov::backend::postgres

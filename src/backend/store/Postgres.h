#pragma once

#include "backend/store/Store.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tov::backend::postgres
{

// A lock that the transaction asked for without waiting was held by another. The transaction has failed, but the
// session goes on: roll it back and run it again.
class Busy : public Interrupted
{
public:
    Busy() : Interrupted("PostgreSQL: a record is held by another transaction.") {}
};

// The database did not answer within the time asked for. It may still be at what was sent, as a commit that waits for a
// standby that is down, and the session is of no further use.
class NoAnswer : public Interrupted
{
public:
    NoAnswer() : Interrupted("PostgreSQL did not answer in time.") {}
};

// The rows that a statement yielded. Select bytea or text only: a cell is its bytes.
class Rows
{
public:
    explicit Rows(pg_result* result = nullptr);

    int Count() const;
    std::string_view At(int row, int column) const;
    // The first cell, or nothing when there is no row.
    std::string_view Single() const { return Count() > 0 ? At(0, 0) : std::string_view(); }

private:
    friend class Connection;

    std::unique_ptr<pg_result, void (*)(pg_result*)> _result;
};

// One session with PostgreSQL. Statements are sent without waiting, and only a Query waits for all before it: a batch
// of writes costs one round trip. A failure is thrown as an Error, or as Interrupted when the session has ended or did
// not answer in time; either way the connection is of no further use.
class Connection
{
public:
    // Each is sent as its bytes, so a statement takes it as bytea, or as text which it casts: "$1::text::bigint".
    using Parameters = std::initializer_list<std::string_view>;

    explicit Connection(const std::string& address);

    // Runs any number of statements. Only before the first Send.
    Rows Execute(const char* script);
    // `sql` must be a constant: it is prepared once, and known by its address from then on.
    void Send(const char* sql, Parameters parameters = {});
    Rows Query(const char* sql, Parameters parameters = {});
    // As Query, but should the answers take longer than `patience`, it throws NoAnswer.
    Rows QueryWithin(std::chrono::milliseconds patience, const char* sql, Parameters parameters = {});
    // Sends what was sent so far on its way without waiting for its answers, which the next Query collects: a failure
    // among them is then that Query's.
    void Push();

    // Whether another session has sent a notification within `milliseconds`, with another payload than `ignored`.
    bool AwaitNotification(int milliseconds, std::string_view ignored);

private:
    Rows Drain(std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);
    void AwaitAnswer(std::chrono::steady_clock::time_point deadline) const;
    void Check(const Rows& rows) const;
    [[noreturn]] void BreakOff() const;

    std::unique_ptr<pg_conn, void (*)(pg_conn*)> _handle;
    std::unordered_map<const char*, std::string> _prepared;
    // Those prepared since the answers were last collected, which a failure among them may have skipped.
    std::vector<const char*> _unconfirmed;
    int _names = 0;
    int _unanswered = 0;
    // Points up to which the server answers at once, as the pipeline waits for them.
    int _syncs = 0;
};

} // namespace tov::backend::postgres

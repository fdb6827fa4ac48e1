#pragma once

#include "backend/client/Error.h"
#include "backend/common/Range.h"
#include "backend/common/Tree.h"

#include <memory>
#include <optional>

namespace tov::backend
{

// A client keeps at most this many requests unanswered.
inline constexpr size_t MaxUnanswered = 256;
inline constexpr size_t MaxWriteBytes = 256 << 10;
// The largest WebSocket message that a server reads.
inline constexpr size_t MaxMessageBytes = 2 << 20;

// Who opens a session.
struct Hello
{
    // Random, and the same over all of one client's reconnections: it is how a repeated write is recognised.
    std::string client;
    std::string device;
};

enum class Operation
{
    Get,
    Listen,
    Unlisten,
    Write,
    Add
};

// One database operation. Each gets exactly one Reply, in order.
struct Request
{
    Operation operation = Operation::Get;
    // Grows with each request of a client, and stays the same when one is sent again.
    int64_t id = 0;
    // The client has had the answers to all requests up to this id.
    int64_t answered = 0;
    // The ID token that it was issued under, if any.
    std::shared_ptr<const std::string> token;

    Path path;
    std::optional<Range> range;
    Changes changes;
    int amount = 0;
    int64_t listener = 0;

    // Set when the message made no sense, so that its answer still keeps its turn.
    std::optional<Error> malformed;

    bool Writes() const { return operation == Operation::Write || operation == Operation::Add; }
};

// A change below a listener's node, with its path relative to that node.
struct Notice
{
    int64_t listener = 0;
    Change change;
};

// The answer to a request, what one commit did to a client's listeners, or both at once: a write's own notices come
// with its answer, so that the client never counts a write both as pending and as committed.
struct Reply
{
    // 0 when it only carries notices.
    int64_t id = 0;
    std::optional<Error> error;
    Value value;
    // The keys of a query's result.
    std::vector<std::string> order;
    std::vector<Notice> notices;

    bool Answers() const { return id != 0 || error; }
    // After a bad token the service ignores the session, so that nothing overtakes the request that carried it.
    bool EndsSession() const { return error && error->Code() == ErrorCode::Unauthenticated; }
};

// Normalizes a write. Throws Error when it is too large or two of its paths overlap.
void CheckWrite(Changes& changes);
// Normalizes a query. Throws Error for a bad child or bound.
void CheckRange(Range& range);

// On the wire a message is one line of JSON, and a WebSocket message is one or more lines. A token is only sent when it
// differs from that of the request before, so each connection has a codec of its own.
class RequestCodec
{
public:
    std::string Encode(const Request& request);
    // Never throws: see Request::malformed.
    Request Decode(std::string_view line);

private:
    void ReadMembers(const Value& message, Request& request);

    std::shared_ptr<const std::string> _token;
};

std::string EncodeReply(Reply reply);
// Throws Error.
Reply DecodeReply(std::string_view line);

// Cuts the first line off `text`.
std::string_view TakeLine(std::string_view& text);

} // namespace tov::backend

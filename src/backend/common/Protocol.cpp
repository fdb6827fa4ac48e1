/*
 * Turns requests and replies into lines of JSON and back, and normalizes and checks the writes and
 * queries that it decodes. Each codec remembers the last token it saw, so a connection's lines
 * must be decoded in the order in which they were encoded. A bad request comes back as a Request
 * that carries its error, whereas a bad reply throws.
 */
#include "backend/common/Protocol.h"

#include <algorithm>
#include <array>

namespace tov::backend
{

namespace
{

// The order must match the enum Operation: the encoder indexes by the enum, and the decoder casts
// the position back, as 3 for "write".
constexpr std::array<std::string_view, 5> OperationNames = {"get", "listen", "unlisten", "write", "add"};

Value EncodeRange(const Range& range)
{
    return Value::Map{{"orderBy", range.orderBy},
                      {"startAt", range.startAt},
                      {"endAt", range.endAt},
                      {"limit", range.limit},
                      {"fromEnd", range.fromEnd}};
}

Range DecodeRange(const Value& value)
{
    Range range{value["orderBy"].Text(), value["startAt"], value["endAt"], value["limit"].AsInt(-1),
                value["fromEnd"].AsBool()};
    CheckRange(range);
    return range;
}

Changes DecodeChanges(const Value& value)
{
    if (!value.IsMap())
        throw Error(ErrorCode::Invalid, "A write needs its changes.");
    Changes changes;
    for (const auto& [path, written] : value.Children())
        changes.push_back({Path::Parse(path), written});
    // Different members can parse to one path, as "a/b" and "a//b" do. CheckWrite refuses them
    // too, because a path contains itself.
    CheckWrite(changes);
    return changes;
}

// The id of a message that may be nested too deeply to read whole, or 0.
int64_t IdOf(std::string_view line)
{
    try
    {
        // A negative id becomes 0, which stands for none.
        return std::max<int64_t>(Value::ParseShallow(line, 1)["id"].AsInt64(), 0);
    }
    catch (const ValueError&)
    {
        return 0;
    }
}

Operation DecodeOperation(const Value& value)
{
    const auto name = std::ranges::find(OperationNames, value.Text());
    if (name == OperationNames.end())
        throw Error(ErrorCode::Invalid, "There is no such operation.");
    return static_cast<Operation>(name - OperationNames.begin());
}

} // namespace

void CheckWrite(Changes& changes)
{
    size_t bytes = 0;
    for (Change& change : changes)
    {
        // Starting from the path's own depth limits path and value together: below a path of 30
        // keys, a value may go two keys deeper.
        change.value = Normalize(change.value, change.path.Depth());
        bytes += Weigh(change.value, change.path.Text().size());
        // Tested after each change, so that an oversized write is refused before the rest of it is
        // normalized.
        if (bytes > MaxWriteBytes)
            throw Error(ErrorCode::TooLarge, "A write may be at most 256 KiB.");
    }
    // Sorted, the paths below a node follow it directly, so comparing neighbours finds any
    // overlap. The closing slash keeps "ab/" from counting as below "a/".
    std::ranges::sort(changes, {}, &Change::path);
    const auto overlap = [](const Change& above, const Change& below) { return above.path.Contains(below.path); };
    if (std::ranges::adjacent_find(changes, overlap) != changes.end())
        throw Error(ErrorCode::Invalid, "An update may not name both a node and one below it.");
}

void CheckRange(Range& range)
{
    // Parsing checks the keys as well; "" and "/" both come out as the root and are refused.
    if (Path::Parse(range.orderBy).IsRoot())
        throw Error(ErrorCode::Invalid, "A query needs a child to order by.");
    for (Value* bound : {&range.startAt, &range.endAt})
    {
        *bound = Normalize(*bound, 0);
        // A list with anything in it has become a map by now, and a timestamp placeholder is one,
        // so both are refused. A text may hold up to 131,056 bytes, which is half the write limit
        // less the 16 that a leaf weighs. Null passes and leaves the end open.
        if (bound->IsMap() || Weigh(*bound, 0) > MaxWriteBytes / 2)
            throw Error(ErrorCode::Invalid, "A query's bound must be a number, a bool or a short text.");
    }
}

std::string RequestCodec::Encode(const Request& request)
{
    Value message;
    message.Set("id", request.id);
    message.Set("op", OperationNames[static_cast<size_t>(request.operation)]);
    // This compares pointers, not texts, so an equal token held in another string is sent again.
    // Going from a token to none sends "", which the decoder reads as no token.
    if (request.token != _token)
        message.Set("token", request.token ? *request.token : "");
    _token = request.token;
    if (request.Writes())
        message.Set("answered", request.answered);
    if (request.listener != 0)
        message.Set("listener", request.listener);
    if (request.range)
        message.Set("range", EncodeRange(*request.range));
    if (request.operation == Operation::Add)
        message.Set("amount", request.amount);
    if (request.operation == Operation::Write)
    {
        Value::Map& changes = message.Edit("changes").EditChildren();
        for (const Change& change : request.changes)
            changes.emplace(change.path.Text(), change.value);
    }
    else
    {
        message.Set("path", request.path.Text());
    }
    return message.ToJson() + '\n';
}

Request RequestCodec::Decode(std::string_view line)
{
    Request request;
    try
    {
        // The members are filled in place, so an id read before the error survives for the answer.
        ReadMembers(Value::Parse(line), request);
    }
    catch (const Error& error)
    {
        request.malformed = error;
    }
    catch (const ValueError&)
    {
        request.malformed = Error(ErrorCode::Invalid, "The message is malformed or nested too deeply.");
        // A message nested too deeply still names its request, so that its refusal does too, as every other's.
        if (request.id == 0)
            request.id = IdOf(line);
    }
    return request;
}

void RequestCodec::ReadMembers(const Value& message, Request& request)
{
    // The token is taken before the checks below can refuse the message. The encoder already
    // counts it as sent and leaves it out of the next lines, which would otherwise run under the
    // old one.
    if (message.Has("token"))
    {
        const std::string& token = message["token"].Text();
        _token = token.empty() ? nullptr : std::make_shared<const std::string>(token);
    }
    request.token = _token;
    // Set before the operation is read, so that the refusal of an unknown one still names its
    // request.
    request.id = std::max<int64_t>(message["id"].AsInt64(), 0);
    if (request.id == 0)
        throw Error(ErrorCode::Invalid, "A message needs a positive id.");
    request.operation = DecodeOperation(message["op"]);
    request.answered = message["answered"].AsInt64();
    request.listener = message["listener"].AsInt64();
    if (request.operation == Operation::Write)
        request.changes = DecodeChanges(message["changes"]);
    else
        request.path = Path::Parse(message["path"].Text());
    if (request.operation == Operation::Add)
        request.amount = message["amount"].ToInt();
    if (request.operation == Operation::Get && message.Has("range"))
        request.range = DecodeRange(message["range"]);
}

std::string EncodeReply(Reply reply)
{
    // Starts as a map, so that a reply with nothing to say is still an object.
    Value message = Value::Map{};
    if (reply.id != 0)
        message.Set("id", reply.id);
    if (reply.error)
    {
        message.Set("status", static_cast<int>(reply.error->Code()));
        message.Set("error", reply.error->what());
    }
    // A null value is left out, and the decoder then leaves Reply::value as it was made.
    if (!reply.value.IsNull())
        message.Set("value", std::move(reply.value));
    for (std::string& key : reply.order)
        message.Edit("order").Append(std::move(key));
    // The order of the three parts is fixed, as DecodeReply reads them by position.
    for (Notice& notice : reply.notices)
        message.Edit("notices").Append(Value::Array{notice.listener, notice.change.path.Text(), notice.change.value});
    return message.ToJson() + '\n';
}

Reply DecodeReply(std::string_view line)
{
    try
    {
        Value message = Value::Parse(line);
        Reply reply;
        reply.id = message["id"].AsInt64();
        if (message.Has("error"))
            reply.error = Error(static_cast<ErrorCode>(message["status"].ToInt()), message["error"].Text());
        if (message.Has("value"))
            reply.value = std::move(message.Edit("value"));
        for (const Value& key : message["order"].Items())
            reply.order.push_back(key.Text());
        for (const Value& notice : message["notices"].Items())
        {
            const Value::Array& parts = notice.Items();
            if (parts.size() != 3)
                throw ValueError("A notice has three parts");
            // A bad path throws Error by itself and passes the handler below, which catches
            // ValueError.
            reply.notices.push_back({parts[0].ToInt64(), {Path::Parse(parts[1].Text()), parts[2]}});
        }
        return reply;
    }
    catch (const ValueError&)
    {
        throw Error(ErrorCode::Invalid, "The server's message is malformed.");
    }
}

std::string_view TakeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    // Text without a line break is taken whole and leaves `text` empty. The line is a view into
    // the caller's buffer.
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    return line;
}

} // namespace tov::backend

/*
 * Reads the arguments of a cloud function call and throws when one is missing or not acceptable.
 * The readers build on each other: Text checks presence and length, Key adds that the value can be
 * part of a path, and OneOf and GetEnvironment add that it is on a list.
 */
#include "backend/service/functions/Call.h"

#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace tov::backend
{

namespace
{

// The value stays out of the message: it may be anything, and messages get logged.
Error BadArgument(std::string_view name, std::string_view problem)
{
    return Error(ErrorCode::Invalid, "\"" + std::string(name) + "\" " + std::string(problem) + ".");
}

} // namespace

// The reference points into the query and lasts no longer than it.
const std::string& Call::Text(std::string_view name) const
{
    const auto member = query.find(name);
    if (member == query.end())
        throw BadArgument(name, "is missing");
    if (member->second.size() > Path::MaxKeyBytes)
        throw BadArgument(name, "is too long");
    return member->second;
}

const std::string& Call::Key(std::string_view name) const
{
    const std::string& text = Text(name);
    if (!Path::IsValidKey(text))
        throw BadArgument(name, "is not a valid key");
    return text;
}

// The bounds apply before the fraction is cut off: from 1 to 8, 7.9 gives 7, while 0.9 and 8.5 are
// refused. The finiteness check is needed because a NaN would pass both comparisons, and
// converting it to an integer is undefined.
int64_t Call::Number(std::string_view name, int64_t low, int64_t high) const
{
    const std::optional<double> number = text::ParseDouble(Text(name));
    if (!number || !std::isfinite(*number) || *number < static_cast<double>(low) || *number > static_cast<double>(high))
        throw BadArgument(name, "must be a number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int64_t>(*number);
}

const std::string& Call::OneOf(std::string_view name, const Environment& environment, std::string_view list) const
{
    const std::string& key = Key(name);
    if (!environment.Lists(list, key))
        throw BadArgument(name, "is unknown");
    return key;
}

Environment Call::GetEnvironment(std::string_view name) const
{
    const std::string& key = Key(name);
    if (std::ranges::find(environments, key) == environments.end())
        throw BadArgument(name, "is not an environment of this backend");
    return {world, Path() / key};
}

const std::string& Call::OwnId(std::string_view name) const
{
    if (Text(name) != caller.uid)
        throw Error(ErrorCode::Denied, "\"" + std::string(name) + "\" is not the caller's user id.");
    return caller.uid;
}

} // namespace tov::backend

/*
 * Turns a value and a child's key into one string whose byte order is the query's order, so that
 * an index can range over it without knowing the types. It holds a type digit, the value's bytes,
 * a digit for the kind of key, and the key. The path functions tell which nodes are ranked.
 */
#include "backend/store/Ranking.h"

#include "core/Text.h"

#include <algorithm>
#include <bit>

namespace tov::backend
{

namespace
{

// The ranked nodes are <environment>/Communauté/Leaderboard/<game> and .../Leaderboard/Donations/<impact>.
constexpr std::string_view Leaderboards = "Communauté/Leaderboard/";
constexpr std::string_view Donations = "Communauté/Leaderboard/Donations/";

constexpr uint64_t SignBit = 1ULL << 63;

std::string_view BelowEnvironment(const Path& path)
{
    return std::string_view(path.Text()).substr(path.Text().find('/') + 1);
}

// The highest byte goes first, so that comparing bytes compares the numbers: 258 ends in 01 02.
void AppendBits(std::string& bytes, uint64_t bits)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>(bits >> shift);
}

// Flipping the sign bit puts negatives first: -1 starts with 7F, 0 with 80.
void AppendInteger(std::string& bytes, int64_t number)
{
    AppendBits(bytes, static_cast<uint64_t>(number) ^ SignBit);
}

std::string ValuePart(const Value& value)
{
    if (value.IsNull())
        return "0";
    if (value.IsBool())
        return value.AsBool() ? "2" : "1";
    if (value.IsNumber())
    {
        std::string bytes = "3";
        const auto bits = std::bit_cast<uint64_t>(value.AsDouble());
        // A negative double's bits grow with its magnitude, so they are inverted; the others get
        // the sign bit to lie above. -1.0 starts with 40 0F, 1.0 with BF F0.
        AppendBits(bytes, (bits & SignBit) ? ~bits : bits | SignBit);
        // This parts large integers that round to the same double.
        AppendInteger(bytes, value.AsInt64(INT64_MAX));
        return bytes;
    }
    using namespace std::string_literals;
    // The two closing zeros sort a text before longer ones that begin with it, and the escape
    // keeps a zero inside the text from passing for that end.
    return value.IsText() ? "4" + text::Replace(value.Text(), "\0"s, "\0\1"s) + "\0\0"s : "5";
}

} // namespace

std::optional<Path> RankedAncestor(const Path& path)
{
    const std::string_view below = BelowEnvironment(path);
    const size_t depth = below.starts_with(Donations) ? 5 : 4;
    if (!below.starts_with(Leaderboards) || path.Depth() < depth)
        return std::nullopt;
    return path.Prefix(depth);
}

bool IsRanked(const Path& path)
{
    return RankedAncestor(path) == path;
}

bool IsAboveRanked(const Path& path)
{
    return Donations.starts_with(BelowEnvironment(path));
}

std::string SortKey(const Value& value, std::string_view key)
{
    std::string bytes = ValuePart(value);
    // Only whole numbers sort before the empty key.
    const bool isNumber = KeyOrder()(key, "");
    bytes += isNumber ? '0' : '1';
    // As a number, key 7 comes before 10; as texts they would be the other way round.
    if (isNumber)
        AppendInteger(bytes, *text::ParseInt64(key));
    else
        bytes += key;
    return bytes;
}

std::string FirstSortKey(const Value& startAt)
{
    // Without a key part, this sorts before the children that have exactly this value.
    return ValuePart(startAt);
}

std::string LastSortKey(const Value& endAt)
{
    // FF lies above both key digits, so children with the end value are included; alone, for a
    // null end, it lies above the type digits too.
    return (endAt.IsNull() ? "" : ValuePart(endAt)) + '\xff';
}

std::vector<std::string> SelectKeys(const Value& node, const Range& range)
{
    const std::string first = FirstSortKey(range.startAt);
    const std::string last = LastSortKey(range.endAt);
    std::map<std::string, std::string> sorted;
    for (const auto& [key, child] : node.Children())
    {
        std::string sortKey = SortKey(child.At(range.orderBy), key);
        if (sortKey >= first && sortKey <= last)
            sorted.emplace(std::move(sortKey), key);
    }
    // A negative limit keeps all matches. With 5 matches, a limit of 2 and `fromEnd`, the 3 lowest
    // go and the result still ascends.
    while (range.limit >= 0 && std::ssize(sorted) > range.limit)
        sorted.erase(range.fromEnd ? sorted.begin() : std::prev(sorted.end()));

    std::vector<std::string> keys;
    for (const auto& [sortKey, key] : sorted)
        keys.push_back(key);
    return keys;
}

} // namespace tov::backend

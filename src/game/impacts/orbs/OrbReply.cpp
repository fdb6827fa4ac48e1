/*
 * Reads the backend's reply by cutting text at fixed marks: the items up to the first closing
 * brace, then each currency by its name after that brace. Any part that cannot be read throws, so
 * a reply is taken whole or not at all.
 */
#include "game/impacts/orbs/OrbReply.h"

#include "core/Log.h"
#include "core/Text.h"
#include "core/Value.h"

#include <algorithm>

namespace tov
{
namespace
{
// The number between the first colon of a member and the next colon, if there is one.
int CountOf(std::string_view member)
{
    const std::vector<std::string> parts = text::Split(member, ':');
    // For "a1":1 the second part is 1. A member without a colon, or with something other than a
    // number after it, throws.
    const std::optional<int> count = parts.size() < 2 ? std::nullopt : text::ParseInt(parts[1]);
    if (!count)
        throw ValueError(fmt::format("There is no count in '{}'", member));
    return *count;
}
} // namespace

OrbReply OrbReply::Read(std::string_view reply)
{
    return {GetCollectablesDic(reply), GetMoney(reply, "seeds"), GetMoney(reply, "stars")};
}

OrbReply::Items OrbReply::GetCollectablesDic(std::string_view reply)
{
    log::Info("GetCollectable : {}", reply);
    const std::string members = text::Replace(reply, R"({"collectables":{)", "");
    Items items;
    // For the items a1 and b2 this leaves "a1":1,"b2":3 to be split at the comma.
    for (const std::string& member : text::Split(members.substr(0, members.find('}')), ','))
    {
        std::string id = text::Replace(member.substr(0, member.find(':')), "\"", "");
        // The list would take an id twice without complaint, so repeats are looked for by hand.
        if (std::ranges::count(items, id, &Items::value_type::first) > 0)
            throw ValueError(fmt::format("The item {} comes twice", id));
        items.emplace_back(std::move(id), CountOf(member));
    }
    if (items.empty())
        throw ValueError("The orb holds no item");
    return items;
}

int OrbReply::GetMoney(std::string_view reply, std::string_view moneyType)
{
    // Only past the items, whose ids may hold the word too.
    const std::size_t start = reply.find(moneyType, reply.find('}'));
    if (start == std::string_view::npos)
        throw ValueError(fmt::format("There are no {}", moneyType));
    const std::string_view rest = reply.substr(start);
    // For seeds":0,"stars":2} the cut at the comma leaves seeds":0, which gives 0. The last
    // currency is cut at the brace.
    return CountOf(rest.substr(0, rest.find_first_of(",}")));
}
} // namespace tov

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tov
{
// What the backend says an orb holds: {"collectables":{"a1":1,"b2":3},"seeds":0,"stars":2}. It is read as text, since
// the order of the items matters. The readers throw a ValueError for a reply that they cannot make out.
struct OrbReply
{
    // Ids with their counts.
    using Items = std::vector<std::pair<std::string, int>>;

    static OrbReply Read(std::string_view reply);
    static Items GetCollectablesDic(std::string_view reply);
    static int GetMoney(std::string_view reply, std::string_view moneyType);

    Items items;
    int seeds = 0;
    int stars = 0;
};
} // namespace tov

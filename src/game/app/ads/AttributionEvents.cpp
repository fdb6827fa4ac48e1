/*
 * Looks up attribution tokens by impact name or player level, with null for whatever has no token.
 */
#include "game/app/ads/AttributionEvents.h"

#include <fmt/format.h>

#include <array>

namespace tov
{
namespace
{
// Sizes every row. A row with fewer tokens would still compile and end in null pointers.
constexpr int LevelCount = 8;
using TokensByLevel = std::array<const char*, LevelCount>;

constexpr TokensByLevel LevelsKeys{"dm8fkr", "abnzc7", "99k2y9", "mamkm9", "e3xq69", "6wy5ck", "wg7rke", "jpw9fm"};
constexpr std::pair<const char*, TokensByLevel> ImpactsKeys[] = {
    {"abeilles", {"vanbrf", "n44nkv", "drgq8g", "dbbb2f", "wyewbu", "svhmbd", "5tk3qx", "gsghrq"}},
    {"reforestation", {"sbhqrh", "x7q5gs", "gbbjjh", "tg3hq6", "jemb78", "mvdvp9", "7xx64z", "2bspcq"}},
    {"dechets", {"g86v79", "8fmkys", "47xm5q", "tgx4y4", "jm8p9s", "c6j9xy", "gbp7we", "39jy6b"}},
    {"animaux", {"6fzxrv", "s2p8pg", "4ag8fa", "w7jdp4", "34p7hu", "b79gfy", "wm57u3", "4s8tra"}},
};
} // namespace

const char* AttributionEvents::GetImpactKey(std::string_view keyName)
{
    // Builds each possible name and compares it whole: "impact_dechets_2" gives the second token
    // of that row, while "impact_dechets_9" or a name in other letter case gives null.
    for (const auto& [kind, tokens] : ImpactsKeys)
        for (int level = 1; level <= LevelCount; ++level)
            if (keyName == fmt::format("impact_{}_{}", kind, level))
                return tokens[level - 1];
    return nullptr;
}

const char* AttributionEvents::GetLevelKey(int level)
{
    // Levels count from 1 and the array from 0: level 1 reads index 0, level 8 index 7, and 0 or 9
    // gives null.
    return level >= 1 && level <= LevelCount ? LevelsKeys[level - 1] : nullptr;
}
} // namespace tov

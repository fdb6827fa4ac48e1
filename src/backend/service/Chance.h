#pragma once

#include <optional>
#include <random>
#include <string>

namespace tov::backend
{

// The service's dice and its new ids: unpredictable, or repeatable when seeded.
class Chance
{
public:
    void Seed(uint64_t seed, uint64_t run);

    // From `low` to `high`, both included.
    int64_t Between(int64_t low, int64_t high);
    // Letters and digits.
    std::string Id(size_t length);

private:
    uint64_t Next();

    std::optional<std::mt19937_64> _seeded;
};

} // namespace tov::backend

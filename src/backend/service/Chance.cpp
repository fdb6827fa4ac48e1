/*
 * Numbers come from SecretNumber until Seed installs a generator; from then on the same seed and
 * run repeat the same draws, in the same order, for Between and Id alike.
 */
#include "backend/service/Chance.h"

#include "backend/common/Crypto.h"
#include "backend/common/PushKeys.h"

namespace tov::backend
{

void Chance::Seed(uint64_t seed, uint64_t run)
{
    std::seed_seq sequence{seed, seed >> 32, run};
    _seeded.emplace(sequence);
}

uint64_t Chance::Next()
{
    return _seeded ? (*_seeded)() : SecretNumber();
}

int64_t Chance::Between(int64_t low, int64_t high)
{
    // Between(3, 5) adds a remainder of 0 to 2; an empty range gives `low` without using up a
    // draw.
    return high <= low ? low : low + static_cast<int64_t>(Next() % static_cast<uint64_t>(high - low + 1));
}

std::string Chance::Id(size_t length)
{
    return RandomKey([this] { return Next(); }, length);
}

} // namespace tov::backend

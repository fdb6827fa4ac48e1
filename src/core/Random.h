#pragma once

#include "core/Math.h"

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tov
{
// A small seedable generator for play, not for secrets. The same seed gives the same draws on every machine.
class Random
{
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    // The one that the game draws from, seeded by the system unless a test assigns another.
    static Random& Shared();

    std::uint64_t Next();
    // In [0, 1).
    float Unit();
    // The upper end is left out; an empty range gives `low`.
    int Range(int low, int end);
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    bool Chance(float probability) { return Unit() < probability; }
    Vec2 InCircle();
    Vec3 InSphere();

    template <class List>
    decltype(auto) Pick(List& list)
    {
        if (std::empty(list))
            throw std::out_of_range("Nothing to pick from");
        return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
    }
    template <class List>
    void Shuffle(List& list)
    {
        for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last)
            std::swap(list[last], list[Range(0, last + 1)]);
    }

private:
    std::uint64_t _state;
};

// Draws from the shared generator.
namespace random
{
inline int Range(int low, int end)
{
    return Random::Shared().Range(low, end);
}
inline float Range(float low, float high)
{
    return Random::Shared().Range(low, high);
}
inline float Unit()
{
    return Random::Shared().Unit();
}
template <class List>
decltype(auto) Pick(List& list)
{
    return Random::Shared().Pick(list);
}
template <class List>
void Shuffle(List& list)
{
    Random::Shared().Shuffle(list);
}
} // namespace random

// Draws a key with a probability of its weight over the total weight.
template <class Key>
class WeightedPicker
{
public:
    void Add(Key key, int weight)
    {
        if (weight <= 0)
            return;
        _entries.emplace_back(std::move(key), weight);
        _total += weight;
    }
    bool IsEmpty() const { return _total == 0; }

    const Key& Draw(Random& random = Random::Shared()) const
    {
        int ticket = random.Range(0, _total);
        for (const auto& [key, weight] : _entries)
            if ((ticket -= weight) < 0)
                return key;
        throw std::out_of_range("No key has a weight above zero");
    }

private:
    std::vector<std::pair<Key, int>> _entries;
    int _total = 0;
};
} // namespace tov

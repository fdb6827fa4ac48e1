#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace tov::backend
{

// `length` letters and digits.
std::string RandomKey(std::mt19937_64& random, size_t length);

// Makes keys of 20 letters and digits that sort by their time, and in the order made within one millisecond.
class PushKeys
{
  public:
    explicit PushKeys(uint64_t seed) : _random(seed) {}

    std::string Next(int64_t unixMilliseconds);
    // Sorts before every key made from that time on, and after every earlier one.
    static std::string LowerBound(int64_t unixMilliseconds);

  private:
    std::mt19937_64 _random;
    int64_t _lastTime = -1;
    std::string _lastTail;
};

} // namespace tov::backend

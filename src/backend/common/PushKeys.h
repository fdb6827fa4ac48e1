#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tov::backend
{

// `length` letters and digits.
std::string RandomKey(const std::function<uint64_t()>& random, size_t length);

// Makes keys of 20 letters and digits that sort by their time, and in the order made within one millisecond.
class PushKeys
{
public:
    std::string Next(int64_t unixMilliseconds);
    // Sorts before every key made from that time on, and after every earlier one.
    static std::string LowerBound(int64_t unixMilliseconds);

private:
    int64_t _lastTime = -1;
    std::string _lastTail;
};

} // namespace tov::backend

/*
 * Makes keys from eight base-62 digits of time followed by twelve random ones. The alphabet is in
 * ascending byte order and the time has a fixed width, so comparing keys as text compares their
 * times first and then their tails.
 */
#include "backend/common/PushKeys.h"

#include "backend/common/Crypto.h"

#include <algorithm>
#include <string_view>

namespace tov::backend
{

namespace
{

constexpr std::string_view Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t TimeLength = 8;
constexpr size_t TailLength = 12;

// Adds one and carries from the right: "Az" becomes "B0".
void Increment(std::string& digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
    {
        *digit = Alphabet[(Alphabet.find(*digit) + 1) % Alphabet.size()];
        if (*digit != Alphabet.front())
            return;
    }
}

} // namespace

std::string RandomKey(const std::function<uint64_t()>& random, size_t length)
{
    std::string key(length, '\0');
    std::ranges::generate(key, [&] { return Alphabet[random() % Alphabet.size()]; });
    return key;
}

std::string PushKeys::Next(int64_t unixMilliseconds)
{
    // A clock that steps back must not break the order.
    if (unixMilliseconds <= _lastTime && !_lastTail.empty())
    {
        Increment(_lastTail);
    }
    else
    {
        _lastTime = unixMilliseconds;
        _lastTail = RandomKey(SecretNumber, TailLength);
    }
    // Uses the remembered time, not the argument, so a key made after the clock steps back still
    // sorts behind the last one.
    return LowerBound(_lastTime) + _lastTail;
}

std::string PushKeys::LowerBound(int64_t unixMilliseconds)
{
    std::string digits(TimeLength, '\0');
    // Times before 1970 count as 0. Digits fill from the right, so 63 gives "00000011".
    auto rest = static_cast<uint64_t>(std::max<int64_t>(unixMilliseconds, 0));
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, rest /= Alphabet.size())
        *digit = Alphabet[rest % Alphabet.size()];
    return digits;
}

} // namespace tov::backend

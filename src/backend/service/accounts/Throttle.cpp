#include "backend/service/accounts/Throttle.h"

#include <algorithm>

namespace tov::backend
{

namespace
{

constexpr int64_t FirstWaitMilliseconds = 2000;
constexpr int MaxDoublings = 9;
constexpr int64_t MemoryMilliseconds = 3'600'000;

} // namespace

bool Throttle::Admit(const std::string& key, int64_t now)
{
    Record& record = _records[key];
    if (record.attempts >= _freeAttempts && now < record.nextAt)
        return false;
    const int beyondFree = ++record.attempts - _freeAttempts;
    record.nextAt = now + (FirstWaitMilliseconds << std::clamp(beyondFree, 0, MaxDoublings));
    return true;
}

void Throttle::ForgetOld(int64_t now)
{
    std::erase_if(_records, [&](const auto& entry) { return entry.second.nextAt + MemoryMilliseconds < now; });
}

} // namespace tov::backend

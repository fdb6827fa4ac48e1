#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tov::backend
{

// Slows down repeated attempts on one account: after a few free ones, each must wait twice as long as the one before.
class Throttle
{
public:
    explicit Throttle(int freeAttempts) : _freeAttempts(freeAttempts) {}

    // Counts an attempt before its outcome is known, so that attempts made all at once count too.
    bool Admit(const std::string& key, int64_t now);
    void Forgive(const std::string& key) { _records.erase(key); }
    void ForgetOld(int64_t now);

private:
    struct Record
    {
        int attempts = 0;
        int64_t nextAt = 0;
    };

    const int _freeAttempts;
    std::map<std::string, Record> _records;
};

} // namespace tov::backend

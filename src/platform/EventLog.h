#pragma once

#include "core/Value.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tov::platform
{

// A file of dated JSON lines that forgets its oldest half rather than grow past a limit.
class EventLog
{
public:
    explicit EventLog(std::filesystem::path file, std::uintmax_t maxBytes = 512 * 1024);

    // Adds the map `entry`, with the present time under "time".
    void Append(Value entry);
    // The entries still kept, oldest first.
    std::vector<Value> Read() const;

private:
    std::filesystem::path _file;
    std::filesystem::path _olderFile;
    std::uintmax_t _maxBytes;
    bool _hasWarned = false;
};

} // namespace tov::platform

#pragma once

#include <string>

namespace tov::platform
{

// What the game runs on, in words for the support team.
struct SystemInfo
{
    std::string platform;
    std::string osVersion;
    std::string deviceModel;

    static SystemInfo Read();
};

} // namespace tov::platform

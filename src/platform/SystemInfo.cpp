/*
 * Fills the fields from uname(), joining system name and release for the version, as in "Linux
 * 6.1.0".
 */
#include "platform/SystemInfo.h"

#include <fmt/format.h>

#include <sys/utsname.h>

namespace tov::platform
{

SystemInfo SystemInfo::Read()
{
    utsname system{};
    if (uname(&system) != 0)
        return {"unknown", "unknown", "unknown"};
    return {system.sysname, fmt::format("{} {}", system.sysname, system.release), system.machine};
}

} // namespace tov::platform

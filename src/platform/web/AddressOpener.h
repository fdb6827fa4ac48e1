#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tov::platform
{

// Opens web and mail addresses in the player's own programs.
class AddressOpener
{
public:
    using Launcher = std::function<bool(const std::string& address)>;

    explicit AddressOpener(Launcher launcher = {}) : _launcher(std::move(launcher)) {}

    // Takes "https:", "http:" and "mailto:" addresses only, since some come from the database. False, with a warning,
    // when the address is refused or nothing can open it.
    bool Open(const std::string& address);
    // Stands in for the system's programs; an empty launcher brings them back.
    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }

    void Step();

private:
    bool LaunchInSystem(const std::string& address);

    Launcher _launcher;
    std::vector<int> _processes; // Launched, and not yet seen to end.
};

} // namespace tov::platform

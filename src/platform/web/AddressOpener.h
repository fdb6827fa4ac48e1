#pragma once

#include "core/Event.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tov::platform
{

// Opens web and mail addresses, and the pages that ship with the game, in the player's own programs.
class AddressOpener
{
public:
    using Launcher = std::function<bool(const std::string& address)>;

    explicit AddressOpener(Launcher launcher = {}) : _launcher(std::move(launcher)) {}

    // Takes "https:", "http:" and "mailto:" addresses only, since some come from the database. False, with a warning,
    // when the address is refused or nothing can open it.
    bool Open(const std::string& address);
    // A page on this device, as a "file:" address: false, with a warning, when there is no such file.
    bool OpenFile(const std::filesystem::path& file);
    // Stands in for the system's programs; an empty launcher brings them back.
    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }

    void Step();

    // An address could not be opened, at once or once the system's program has given up on it.
    Event<> Failed;

private:
    bool Launch(const std::string& address);
    bool LaunchInSystem(const std::string& address);

    Launcher _launcher;
    std::vector<int> _processes; // Launched, and not yet seen to end.
};

// "file:///a%20b/c.html" for "/a b/c.html".
std::string FileAddress(const std::filesystem::path& file);

} // namespace tov::platform

/*
 * Checks an address and hands it to the launcher or, when none is set, to xdg-open in a child
 * process. Open() and OpenFile() check different things and meet in Launch(). A program that
 * started can still fail, so Step() has to be called regularly to collect the ended processes and
 * raise Failed for them.
 */
#include "platform/web/AddressOpener.h"

#include "core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tov::platform
{
namespace
{

bool IsWebOrMailAddress(const std::string& address)
{
    const bool hasScheme =
        address.starts_with("https://") || address.starts_with("http://") || address.starts_with("mailto:");
    // As unsigned values, the bytes of UTF-8 letters are above the space and pass, while line
    // breaks and other control characters do not.
    return hasScheme && std::ranges::none_of(address, [](unsigned char letter) { return letter < ' '; });
}

} // namespace

std::string FileAddress(const std::filesystem::path& file)
{
    std::string address = "file://";
    for (const unsigned char letter : file.lexically_normal().string())
    {
        // Other bytes are escaped one by one. A "#" becomes "%23", as it would otherwise end the
        // path and start a fragment.
        if (std::isalnum(letter) || std::string_view("/-._~").find(static_cast<char>(letter)) != std::string_view::npos)
            address += static_cast<char>(letter);
        else
            address += fmt::format("%{:02X}", letter);
    }
    return address;
}

bool AddressOpener::Open(const std::string& address)
{
    if (!IsWebOrMailAddress(address))
    {
        log::Warning("Refused to open an address that is neither a web nor a mail address");
        Failed.Raise();
        return false;
    }
    return Launch(address);
}

bool AddressOpener::OpenFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, error))
    {
        log::Warning("There is no page at {}", file.string());
        Failed.Raise();
        return false;
    }
    return Launch(FileAddress(file));
}

bool AddressOpener::Launch(const std::string& address)
{
    const bool isOpened = _launcher ? _launcher(address) : LaunchInSystem(address);
    if (!isOpened)
    {
        log::Warning("No program could be started to open an address");
        Failed.Raise();
    }
    return isOpened;
}

bool AddressOpener::LaunchInSystem(const std::string& address)
{
    // posix_spawnp() takes writable characters, hence the local strings. No shell reads the
    // address, so it needs no quoting.
    std::string program = "xdg-open";
    std::string argument = address;
    const std::array<char*, 3> arguments = {program.data(), argument.data(), nullptr};

    // The browser outlives the game, and must not keep its files and sockets open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closes every descriptor from 3 up in the child only.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // What it tries along the way is not the player's business: whether it failed is said in the game.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t process = 0;
    const int error = posix_spawnp(&process, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    _processes.push_back(process);
    return true;
}

void AddressOpener::Step()
{
    int failures = 0;
    // waitpid() gives 0 while the program still runs. Otherwise the process is collected and
    // forgotten, and a status other than 0 covers both an error code and a signal.
    std::erase_if(_processes, [&failures](int process) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == 0)
            return false;
        if (status != 0)
        {
            log::Warning("The system could not open an address");
            ++failures;
        }
        return true;
    });
    // Raised once for all failures, and only after the erasing, because a listener may call
    // Open(), which adds to `_processes`.
    if (failures > 0)
        Failed.Raise();
}

} // namespace tov::platform

/*
 * Runs a server as a child process, reached through its pid and one pipe. The constructor forks,
 * then reads the child's output up to the line that announces its address, or to the end of output
 * if it exits first. Signals, limits and the memory reading go to the pid until Wait() reaps the
 * child and sets it to 0.
 */
#include "server/ServerProcess.h"

#include "core/Files.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace tov::test
{

namespace
{

constexpr std::string_view Announcement = "Listening on ";

[[noreturn]] void BecomeServer(const std::vector<char*>& argv, int output)
{
    // The child dies with the thread that forked it, so a test that crashes leaves no server
    // behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    execv(argv.front(), argv.data());
    // Reached only when execv() fails; _exit() skips the exit handlers copied from the parent.
    _exit(127);
}

} // namespace

std::filesystem::path BackendSettingsFile()
{
    return BACKEND_SETTINGS;
}

ServerProcess::ServerProcess(const std::filesystem::path& folder, std::vector<std::string> arguments,
                             const std::filesystem::path& gameData)
{
    arguments.insert(arguments.begin(), {ProgramFolder() / "tovaria-server", "--data-dir", folder, "--game-data",
                                         gameData, "--port", "0"});
    std::vector<char*> argv;
    // These point into the strings themselves, so they are taken after the insert, which moves the
    // strings.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0 || (_pid = fork()) < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot start tovaria-server");
    if (_pid == 0)
        BecomeServer(argv, ends[1]);
    // With a write end still open here, read() would never report the end of output of a server
    // that exited early.
    close(ends[1]);

    for (char c = 0; _url.empty() && read(ends[0], &c, 1) == 1; _output += c)
    {
        // At the newline `_output` does not hold it yet: "Listening on host:4000" makes `_url`
        // "host:4000", and Port() 4000.
        if (const size_t start = _output.find(Announcement); c == '\n' && start != std::string::npos)
            _url = _output.substr(start + Announcement.size());
    }
    // Nobody reads on, so a full pipe would stop the server where a closed one does not.
    close(ends[0]);
}

ServerProcess::~ServerProcess()
{
    if (_pid > 0)
        Wait(SIGKILL);
}

uint16_t ServerProcess::Port() const
{
    if (_url.empty())
        throw std::runtime_error("tovaria-server did not start: " + _output);
    return static_cast<uint16_t>(std::stoi(_url.substr(_url.rfind(':') + 1)));
}

void ServerProcess::Signal(int signal) const
{
    kill(_pid, signal);
    // A stop lands a moment after kill() returns: wait for it, so that the server handles nothing more meanwhile.
    if (signal == SIGSTOP)
    {
        int status = 0;
        waitpid(_pid, &status, WUNTRACED);
    }
}

int ServerProcess::Wait(int signal)
{
    if (_pid <= 0)
        throw std::logic_error("The server has already ended");
    if (signal != 0)
        Signal(signal);
    int status = 0;
    // The pid is cleared as the child is reaped, since the system may give that number to another
    // process, which the destructor would then kill.
    waitpid(std::exchange(_pid, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::LimitFileSize(uint64_t bytes) const
{
    const rlimit limit{bytes, RLIM_INFINITY};
    if (prlimit(_pid, RLIMIT_FSIZE, &limit, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot limit the server's files");
}

void ServerProcess::LimitOpenFiles(uint64_t count) const
{
    const rlimit limit{count, count};
    if (prlimit(_pid, RLIMIT_NOFILE, &limit, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot limit the server's open files");
}

double ServerProcess::PeakMegabytes() const
{
    constexpr std::string_view Label = "VmHWM:";
    const std::string status = ReadFile("/proc/" + std::to_string(_pid) + "/status").value();
    // The kernel counts in kB: "VmHWM: 20480 kB" gives 20.
    return std::stod(status.substr(status.find(Label) + Label.size())) / 1024;
}

} // namespace tov::test

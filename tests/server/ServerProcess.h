#pragma once

#include "core/Value.h"

#include <filesystem>
#include <sys/types.h>

namespace tov::test
{

// The shipped backend settings, which are enough game data for a world without a game.
std::filesystem::path BackendSettingsFile();

// A tovaria-server on a free port of loopback. Destroying it kills it as a crash would.
class ServerProcess
{
public:
    // Returns once it listens, or has exited. The arguments come after "--data-dir FOLDER".
    explicit ServerProcess(const std::filesystem::path& folder, std::vector<std::string> arguments = {},
                           const std::filesystem::path& gameData = BackendSettingsFile());
    ServerProcess(const ServerProcess&) = delete;
    ~ServerProcess();

    // Empty when it did not start serving.
    const std::string& Url() const { return _url; }
    uint16_t Port() const;
    // What it printed up to then.
    const std::string& Output() const { return _output; }

    void Signal(int signal) const;
    // Sends `signal`, if any, and yields the exit code, or -1 when a signal ended it.
    int Wait(int signal = 0);
    // No file of its can grow beyond this, as if the disk were full.
    void LimitFileSize(uint64_t bytes) const;
    // It may hold no more files open than this.
    void LimitOpenFiles(uint64_t count) const;
    double PeakMegabytes() const;

private:
    pid_t _pid = 0;
    std::string _url;
    std::string _output;
};

} // namespace tov::test

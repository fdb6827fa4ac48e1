#pragma once

#include "core/Files.h"

#include <sys/types.h>
#include <vector>

namespace tov::test
{

// A throwaway PostgreSQL, reached through a socket in a folder of its own. Under root it runs as "nobody".
class PostgresProcess
{
public:
    // Returns once it accepts sessions.
    PostgresProcess();
    // A standby that streams the primary's changes, which waits for it to have them before a commit returns.
    struct StandbyOf
    {
        const PostgresProcess& primary;
    };
    explicit PostgresProcess(StandbyOf standby);
    PostgresProcess(const PostgresProcess&) = delete;
    ~PostgresProcess() { Crash(); }

    std::string Address(const std::string& database = "postgres") const;
    // Yields the first cell of the last statement.
    std::string Execute(const std::string& sql) const;

    // An address that reaches whichever of the two takes writes.
    static std::string AddressOfEither(const PostgresProcess& first, const PostgresProcess& second);

    // Ends it at once, so that the next start must recover from its log.
    void Crash();
    void Start();
    // Makes a standby take writes.
    void Promote() const;

private:
    pid_t Spawn(std::vector<std::string> arguments) const;
    void Run(std::vector<std::string> arguments) const;

    TemporaryFolder _folder;
    pid_t _pid = 0;
};

} // namespace tov::test

/*
 * Runs real PostgreSQL programs as child processes on a temporary folder. Spawn starts a program,
 * Run waits for one that ends by itself, and Start keeps the server's process id and polls until a
 * query succeeds. A standby is copied from a running primary, and its constructor returns only
 * once the primary counts it as synchronous.
 */
#include "server/PostgresProcess.h"

#include "backend/store/Postgres.h"
#include "backend/store/Store.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tov::test
{

namespace
{

constexpr uid_t Nobody = 65534;

} // namespace

PostgresProcess::PostgresProcess()
{
    // PostgreSQL refuses to run as root, so the folder must belong to the user that Spawn switches
    // to.
    if (geteuid() == 0 && chown(_folder.Path().c_str(), Nobody, Nobody) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot hand PostgreSQL its folder");
    Run({"initdb", "--no-sync", "--no-locale", "--encoding=UTF8", "--auth=trust", "--username=tovaria"});
    Start();
}

PostgresProcess::PostgresProcess(StandbyOf standby)
{
    const PostgresProcess& primary = standby.primary;
    if (geteuid() == 0 && chown(_folder.Path().c_str(), Nobody, Nobody) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot hand PostgreSQL its folder");
    // Takes a copy of the running primary along with the settings to follow it. The data folder to
    // fill is added by Spawn.
    Run({"pg_basebackup", "--host", primary._folder.Path(), "--port", "5432", "--username", "tovaria",
         "--write-recovery-conf", "--checkpoint=fast", "--no-sync"});
    Start();
    // Only the primary waits for a standby: once promoted, this one has none.
    primary.Execute("ALTER SYSTEM SET synchronous_standby_names = '*'");
    // ALTER SYSTEM only writes the setting to a file; the reload puts it into force without a
    // restart.
    primary.Execute("SELECT pg_reload_conf()::text");
    // Until the standby counts as synchronous, a crash of the primary could lose commits that it
    // does not have yet.
    while (primary.Execute("SELECT count(*)::text FROM pg_stat_replication WHERE sync_state = 'sync'") != "1")
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void PostgresProcess::Run(std::vector<std::string> arguments) const
{
    const std::string program = arguments.front();
    int status = 0;
    waitpid(Spawn(std::move(arguments)), &status, 0);
    if (status != 0)
        throw std::runtime_error(program + " failed: " + ReadFile(_folder.Path() / "log").value_or(""));
}

std::string PostgresProcess::AddressOfEither(const PostgresProcess& first, const PostgresProcess& second)
{
    // Both can use port 5432, since their sockets lie in different folders. libpq tries the hosts
    // in turn and keeps the one that accepts writes, so the same address works before and after a
    // promotion.
    return "postgresql://tovaria@/postgres?port=5432,5432&target_session_attrs=read-write&host=" +
           first._folder.Path().string() + "," + second._folder.Path().string();
}

void PostgresProcess::Promote() const
{
    Run({"pg_ctl", "promote", "--wait"});
}

pid_t PostgresProcess::Spawn(std::vector<std::string> arguments) const
{
    arguments.front() = std::filesystem::path(POSTGRES_PROGRAMS) / arguments.front();
    arguments.insert(arguments.end(), {"-D", _folder.Path() / "data"});
    // Built before the fork, because a child of a process with several threads should not allocate
    // memory. The pointers lead into `arguments`, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot start PostgreSQL");
    if (pid > 0)
        return pid;
    // The group is changed before the user, since after setuid the right to change it is gone.
    if (chdir(_folder.Path().c_str()) != 0 || (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)))
        _exit(126);
    // Ends the program if its parent dies. It comes after setuid, because a change of user clears
    // this setting, while execv keeps it.
    prctl(PR_SET_PDEATHSIG, SIGQUIT);
    const int log = open("log", O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    // Closes every inherited descriptor above standard error, so that the server does not hold the
    // test's sockets and files open.
    close_range(STDERR_FILENO + 1, ~0U, 0);
    execv(argv.front(), argv.data());
    // Reached only if execv fails; _exit leaves without running the exit handlers copied from the
    // parent.
    _exit(127);
}

std::string PostgresProcess::Address(const std::string& database) const
{
    return "postgresql://tovaria@/" + database + "?port=5432&host=" + _folder.Path().string();
}

std::string PostgresProcess::Execute(const std::string& sql) const
{
    return std::string(backend::postgres::Connection(Address()).Execute(sql.c_str()).Single());
}

void PostgresProcess::Start()
{
    _pid = Spawn({"postgres", "-k", _folder.Path(), "-p", "5432", "-h", "", "-c", "dynamic_shared_memory_type=mmap"});
    // waitpid yields 0 while the server lives, so the loop ends without success only if it has
    // died. Only Interrupted is retried; other errors leave at once.
    while (waitpid(_pid, nullptr, WNOHANG) == 0)
    {
        try
        {
            Execute("SELECT 1");
            return;
        }
        catch (const backend::Interrupted&)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The process has already been reaped, and the 0 keeps Crash from signalling an id that may
    // belong to another by then.
    _pid = 0;
    throw std::runtime_error("PostgreSQL did not start: " + ReadFile(_folder.Path() / "log").value_or(""));
}

void PostgresProcess::Crash()
{
    if (_pid == 0)
        return;
    // SIGQUIT makes PostgreSQL stop without a checkpoint. Waiting for its end lets Start use the
    // same folder next, and a second Crash does nothing.
    kill(_pid, SIGQUIT);
    waitpid(std::exchange(_pid, 0), nullptr, 0);
}

} // namespace tov::test

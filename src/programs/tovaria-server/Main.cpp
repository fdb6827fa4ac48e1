// The backend over HTTP and WebSocket, for many players. See docs/backend.md and docs/hosting.md.

#include "backend/server/Server.h"
#include "backend/service/Service.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"
#include "core/Log.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <future>
#include <sys/resource.h>

using namespace tov;
using namespace tov::backend;

namespace
{

// Where the parser puts what it reads. The numbers at the end are in the units that people type;
// main converts them to the bytes and milliseconds of ServiceOptions after parsing, so until then
// the fields of service do not reflect them.
struct Settings
{
    ServiceOptions service;
    ServerOptions server;
    std::string publicUrl;
    std::string editorEmail;
    int64_t refreshIdleDays = 180;
    int64_t recordKiB = 4096;
    int64_t feedbackKiB = 8;
};

// Sets the defaults first and declares the options after them, since an option captures its
// default for the help text at the moment it is added. The options keep references into settings,
// which must therefore outlive the parsing.
void DeclareOptions(CLI::App& app, Settings& settings)
{
    ServiceOptions& service = settings.service;
    ServerOptions& server = settings.server;
    // The game data and files default to a "content" folder beside the one that ProgramFolder
    // gives, whereas the world's folder is a relative path.
    const std::filesystem::path content = ProgramFolder().parent_path() / "content";
    service.folder = "tovaria-world";
    service.gameData = content / "data.json";
    service.files = content / "files";
    server.port = 8470;
    // Half the cores, within 1 to 8: 4 cores give 2 threads and 32 give 8. Where the number of
    // cores is unknown it is reported as 0, which becomes 1.
    server.threads = std::clamp(std::thread::hardware_concurrency() / 2, 1U, 8U);
    // Not an option, which any user of the machine could read.
    if (const char* password = std::getenv("TOVARIA_SMTP_PASSWORD"))
        service.mail.password = password;

    // Holds for options added from here on, so it has to stay above them.
    app.option_defaults()->always_capture_default();
    app.add_option("--data-dir", service.folder, "Where the world and the mail outbox are kept");
    app.add_option("--database", service.database, "Keeps the world in PostgreSQL: postgresql://user@host/name");
    app.add_option("--game-data", service.gameData, "The baked game data");
    app.add_option("--files", service.files, "The folder of stored files");
    app.add_option("--environment", service.environments, "The environments to serve");
    app.add_option("--address", server.address, "The address to listen on");
    app.add_option("--port", server.port, "The port to listen on; 0 takes a free one");
    app.add_option("--threads", server.threads, "Network threads")->check(CLI::Range(1, 256));
    CLI::Option* certificate = app.add_option("--certificate", server.certificate, "A PEM chain, to speak TLS");
    CLI::Option* key = app.add_option("--key", server.privateKey, "The certificate's PEM key");
    // Each needs the other, so the parser refuses one without its partner and TLS is set up with
    // both or with neither.
    certificate->needs(key);
    key->needs(certificate);
    app.add_option("--public-url", settings.publicUrl, "How players reach this server, for links in mail");
    app.add_option("--smtp-url", service.mail.smtpUrl, "The mail server; its password is TOVARIA_SMTP_PASSWORD");
    app.add_option("--smtp-user", service.mail.user, "The mail server's user");
    app.add_option("--mail-from", service.mail.from, "The sender of mail");
    app.add_option("--google-client-id", service.google.clientId, "Turns Google sign-in on for this client id");
    app.add_option("--google-issuer", service.google.issuer, "Who must have issued a Google token");
    app.add_option("--google-keys-url", service.google.keysUrl, "Where that issuer publishes its keys");
    app.add_option("--google-userinfo-url", service.google.userInfoUrl,
                   "Where that issuer tells the name and address that its ID tokens leave out");

    // The limits, each described in docs/hosting.md with what a player sees at it.
    // A write holds at most 256 KiB, so a feedback can hold no more; a record's limit stays far below 64 bits of bytes.
    constexpr int64_t MostRecordKiB = int64_t{1} << 30;
    // In KiB, like the option: 256 becomes 262,144 bytes once main has shifted it.
    constexpr int64_t MostFeedbackKiB = 256;
    // A 0 stays 0 through the shift in main, and so keeps its meaning of no limit. The default of
    // 4096 becomes 4,194,304 bytes.
    app.add_option("--record-kib", settings.recordKiB, "The most that one player's record may hold; 0 for no limit")
        ->check(CLI::Range(int64_t{0}, MostRecordKiB));
    app.add_option("--sign-ups-per-minute", service.signUpsPerMinute,
                   "New accounts from one network address in a minute; 0 for no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--sign-ups-per-day", service.signUpsPerDay,
                   "New accounts from one network address in a day; 0 for no limit")
        ->check(CLI::NonNegativeNumber);
    // No 0 here, unlike the limits that can be switched off: a sign-in has to last for at least a
    // day.
    app.add_option("--refresh-idle-days", settings.refreshIdleDays,
                   "Days without play after which a sign-in ends and must be made again")
        ->check(CLI::Range(1, 3650));
    app.add_option("--sign-ins-per-account", service.signInsPerAccount,
                   "Sign-ins that one account keeps at once; a further one ends the one used least recently")
        ->check(CLI::Range(1, 1000));
    app.add_option("--sessions-per-account", service.sessionsPerAccount,
                   "Database connections that one account keeps open at once; a further one ends the oldest")
        ->check(CLI::Range(1, 1000));
    app.add_option("--receipts-per-account", service.receiptsPerAccount,
                   "Write receipts that one account keeps, one for each run of the game that wrote; the first write of "
                   "a further one ends the one written least recently")
        ->check(CLI::Range(1, 100000));
    app.add_option("--devices-per-account", service.devicesPerAccount,
                   "Devices whose record may name one account; 0 for no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--rooms-per-account", service.roomsPerAccount,
                   "Match rooms that one player keeps; opening a further one ends the oldest")
        ->check(CLI::Range(1, 100000));
    app.add_option("--feedback-kib", settings.feedbackKiB, "The most that one feedback may hold; 0 for no limit")
        ->check(CLI::Range(int64_t{0}, MostFeedbackKiB));
    app.add_option("--feedbacks-per-day", service.feedbacksPerDay,
                   "Feedbacks that one player may send in a day; 0 for no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--feedbacks-per-account", service.feedbacksPerAccount,
                   "Feedbacks of one player that are kept in all; 0 for no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--connections-per-address", server.connectionsPerAddress,
                   "Open connections from one network address; 0 for no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--database-seconds", service.databaseSeconds,
                   "How long the writes under way wait for PostgreSQL to answer or to make them durable before they "
                   "fail")
        ->check(CLI::Range(1, 86400));
    app.add_option("--unsigned-seconds", server.unsignedSeconds,
                   "How long a connection may stay open without ever being signed in")
        ->check(CLI::Range(1, 86400));
}

// Both commands write the address to the same field, which works because main allows at most one
// of them in a run.
CLI::App* DeclareEditorCommand(CLI::App& app, Settings& settings, const char* name, const char* description)
{
    CLI::App* command = app.add_subcommand(name, description)->fallthrough();
    command->add_option("email", settings.editorEmail, "The account's e-mail address")->required();
    return command;
}

// Works beside a running server or game, which reads the right at each use.
void ChangeEditorRight(const Settings& settings, bool granted)
{
    // A mistyped folder is reported here, before OpenStore is called on it. With a database there
    // is no local file to look for, so the check is passed over.
    if (settings.service.database.empty() && !std::filesystem::exists(settings.service.folder / SqliteFileName))
        throw Error(ErrorCode::NotFound, "There is no world in " + settings.service.folder.string() + ".");
    Ledger ledger{OpenStore(settings.service)};
    Transaction world(ledger);
    SetEditorRight(world, settings.editorEmail, granted);
    // The message comes after the commit, so a change that throws on the way is not announced as
    // made.
    world.Commit();
    fmt::print("{} is {} an editor\n", settings.editorEmail, granted ? "now" : "no longer");
}

// Each open connection takes a file descriptor, and the soft limit on those is often far below the
// hard one. A process may raise its soft limit as far as the hard one without special rights.
void AllowAllTheSocketsPermitted()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Must come before any thread starts, since threads inherit it.
sigset_t HoldBackStopSignals()
{
    // sigwait in Serve needs these signals blocked. Unblocked, SIGINT or SIGTERM would end the
    // process on the spot, without running the destructors of the server and the service.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// Sets up the signals and limits, starts the service and then the server, and sleeps until it is
// told to stop. On the way out the locals go in reverse order, so the server is gone before the
// service that it was given.
void Serve(const Settings& settings)
{
    // Both then come as errors of the call that met them.
    std::signal(SIGPIPE, SIG_IGN);
    // Writing to a closed socket then fails with EPIPE, and writing past the file size limit with
    // EFBIG, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Stays above the service and the server, so that threads they start inherit the blocked
    // signals and leave them to sigwait.
    const sigset_t stopSignals = HoldBackStopSignals();
    AllowAllTheSocketsPermitted();

    // The service is built before the server, yet its links may need the server's URL, which with
    // port 0 is not known until a port has been taken. The promise bridges that gap: whoever asks
    // for the URL too early waits in get() until set_value below.
    std::promise<std::string> publicUrl;
    // Shared, because get() may be called on a shared_future again and again, but on a plain
    // future just once.
    Service service(settings.service, true, [url = publicUrl.get_future().share()] { return url.get(); });
    const Server server(service, settings.server);
    publicUrl.set_value(settings.publicUrl.empty() ? server.Url() : settings.publicUrl);
    // The warning needs both an address other than the default and no certificate; a server left
    // at its default address stays quiet.
    if (settings.server.certificate.empty() && settings.server.address != ServerOptions().address)
        log::Warning("Without --certificate, passwords and tokens cross the network in the clear");
    fmt::print("Listening on {}\n", server.Url());
    // Output to a pipe or file is buffered, and this thread is about to sleep. Without the flush,
    // a program waiting for this line would not see it.
    std::fflush(stdout);

    int received = 0;
    // Returns for either of the two signals; which one came makes no difference.
    sigwait(&stopSignals, &received);
}

} // namespace

// The try covers the whole body, so an error while declaring options, changing a right or starting
// the server is logged and gives exit code 1.
int main(int argc, char** argv)
try
{
    Settings settings;
    CLI::App app("Tovaria's backend, for many players");
    DeclareOptions(app, settings);
    const CLI::App* grant = DeclareEditorCommand(app, settings, "grant-editor", "Lets an account edit every player");
    const CLI::App* revoke = DeclareEditorCommand(app, settings, "revoke-editor", "Takes that right away");
    // No command at all is allowed and means to serve.
    app.require_subcommand(0, 1);
    // Returns from main by itself after a wrong command line or a request for help, so the
    // conversions below see values that passed their checks.
    CLI11_PARSE(app, argc, argv);
    settings.service.recordBytes = settings.recordKiB << 10;
    settings.service.feedbackBytes = settings.feedbackKiB << 10;
    // Worked out in 64 bits, which it needs: the default of 180 days is 15,552,000,000
    // milliseconds.
    settings.service.refreshIdleMilliseconds = settings.refreshIdleDays * 24 * 3'600'000;

    if (grant->parsed() || revoke->parsed())
        ChangeEditorRight(settings, grant->parsed());
    else
        Serve(settings);
    return 0;
}
catch (const std::exception& error)
{
    log::Error("{}", error.what());
    return 1;
}

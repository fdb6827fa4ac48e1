/*
 * Runs the embedded backend directly on temporary folders. One test drives it by explicit pumps
 * and plays the same session twice, expecting equal worlds. The other damages a stored database in
 * several ways and expects the next start to fail without changing the file. Both build their
 * options with the same helper, so runs differ only in their folder.
 */
#include "backend/World.h"

#include "backend/store/Sqlite.h"
#include "core/Clock.h"
#include "server/ServerProcess.h"

#include <fstream>

namespace tov::backend
{

namespace fs = std::filesystem;

namespace
{

// The fixed seed matters to the repeated session: with the frozen clock it makes both runs draw
// the same values.
ServiceOptions OptionsFor(const TemporaryFolder& folder)
{
    return {.folder = folder.Path(), .gameData = test::BackendSettingsFile(), .seed = 7, .durable = false};
}

void Overwrite(const fs::path& file, std::streamoff offset, size_t bytes)
{
    // Opening for reading and writing keeps the rest of the file, where writing alone would empty
    // it first.
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(offset) << std::string(bytes, 'x');
}

} // namespace

TEST(EmbeddedTest, PumpedItAnswersAtTheNextPumpAndRepeatsItself)
{
    Clock::Freeze(1'800'000'000'000);
    const auto play = [] {
        // Declared first and therefore destroyed last, after the client and the backend that use
        // the folder.
        const TemporaryFolder folder;
        const auto backend = std::make_shared<EmbeddedBackend>(OptionsFor(folder), EmbeddedBackend::Mode::Pumped);
        Client client(backend, {"a"});
        // Nothing may be answered before the pump, and one pump must be enough to finish the work.
        const auto next = [&](auto task) {
            EXPECT_FALSE(task.IsDone());
            client.Pump();
            EXPECT_TRUE(client.IsIdle());
            return task.Result();
        };
        const std::string uid = next(client.GetAuth().SignInAnonymously()).id;
        next(client.GetDatabase().At("QVY_prod/Players/" + uid + "/at").Set(ServerTimestamp()));
        const Arguments room = {{"userId", uid}, {"qvy", "QVY_prod"}, {"gameId", "fruits"}, {"playersCount", "2"}};
        EXPECT_TRUE(next(client.GetFunctions().Call("ArenaDummy", room)).Ok());

        backend->FailFunction("ArenaDummy");
        backend->FailReads("Data");
        // A failed function still returns a reply with a status, whereas a failed read throws when
        // its result is taken.
        EXPECT_EQ(next(client.GetFunctions().Call("ArenaDummy", room)).status, 503);
        EXPECT_THROW(next(client.GetDatabase().At("QVY_prod/Data/x").Get()), Error);
        return backend->Read("");
    };
    EXPECT_EQ(play(), play());
}

TEST(EmbeddedTest, ADamagedDatabaseIsReportedAndLeftAsItIs)
{
    // The journal case leaves no world.db, only its journal; that must not pass for a new, empty
    // world. The last case is intact to SQLite but carries another application id.
    const std::pair<const char*, void (*)(const fs::path&)> damages[] = {
        {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"header", [](const fs::path& file) { Overwrite(file, 0, 100); }},
        {"last page", [](const fs::path& file) { Overwrite(file, fs::file_size(file) - 4096, 4096); }},
        {"only the journal", [](const fs::path& file) { fs::rename(file, file.string() + "-wal"); }},
        {"another program's",
         [](const fs::path& file) { sqlite::Connection(file).Execute("PRAGMA application_id = 1"); }},
    };
    for (const auto& [name, damage] : damages)
    {
        const TemporaryFolder folder;
        const fs::path file = folder.Path() / "world.db";
        // The temporary backend is gone at the end of this statement, so the file is closed before
        // it is damaged.
        EmbeddedBackend(OptionsFor(folder)).Write("Players/p/level", 9);
        damage(file);
        const auto before = ReadFile(file);
        EXPECT_THAT([&] { EmbeddedBackend{OptionsFor(folder)}; },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("is damaged")))
            << name;
        // Compared inside EXPECT_TRUE, so a failure prints the case's name and not the binary
        // contents.
        EXPECT_TRUE(ReadFile(file) == before) << name;
    }
}

} // namespace tov::backend

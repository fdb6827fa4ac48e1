/*
 * Runs the game's log as a start of the game would and compares what reaches the terminal with
 * what reaches the file. The log is shared by the whole process, so the fixture takes the test
 * listener out before a test and puts the log's settings back after it. Both outputs are compared
 * without the first word of each line.
 */
#include "core/Files.h"
#include "core/LogFile.h"
#include "programs/tovaria/Start.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tov
{
namespace
{
std::vector<std::string> LinesOf(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::vector<std::string> lines;
    // Without a space, find gives npos, and npos + 1 wraps to 0, so the line is kept whole.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

// What a run of the game writes, with the test's own listener set aside.
class GameLog : public testing::Test
{
protected:
    // Redirect hands back the listener it replaces, which is held until TearDown.
    void SetUp() override { _testListener = log::Redirect({}); }
    void TearDown() override
    {
        // The file is let go while the folder still exists, since members are destroyed after
        // TearDown. A run also changes what the terminal shows, so that level is set back for
        // later tests.
        log::KeepIn({});
        log::ShowOnTerminal(log::Level::Info);
        log::Redirect(std::move(_testListener));
    }

    std::vector<std::string> Run(const std::vector<std::string>& infos)
    {
        // Starts before the log is set up, so anything said during the setup would count as a line
        // too.
        testing::internal::CaptureStderr();
        // As the game starts: its data folder may not be there yet.
        EXPECT_TRUE(KeepTheGameLog(_folder.Path() / "device"));
        for (const std::string& info : infos)
            log::Info("{}", info);
        log::Warning("The sound card is busy");
        log::Error("The world could not be read");
        std::istringstream terminal(testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(terminal, line);)
            lines.push_back(line.substr(line.find(' ') + 1));
        return lines;
    }

    TemporaryFolder _folder;
    log::Sink _testListener;
};

TEST_F(GameLog, TheTerminalShowsWhatWentWrongAndTheFileHoldsEverything)
{
    // Equal lines in a row are both written to the file; they are not merged.
    EXPECT_THAT(Run({"Begin Tap", "Begin Tap"}),
                testing::ElementsAre("warning: The sound card is busy", "error: The world could not be read"));
    EXPECT_FALSE(log::ReachesTerminal(log::Level::Info));
    EXPECT_THAT(LinesOf(_folder.Path() / "device" / "tovaria.log"),
                testing::ElementsAre("Begin Tap", "Begin Tap", "warning: The sound card is busy",
                                     "error: The world could not be read"));

    // The next run starts a new file, and the last one's is kept beside it.
    Run({"Language received"});
    EXPECT_EQ(LinesOf(_folder.Path() / "device" / "tovaria.log").front(), "Language received");
    EXPECT_EQ(LinesOf(_folder.Path() / "device" / "tovaria.previous.log").front(), "Begin Tap");
}

TEST_F(GameLog, AFolderThatCannotHoldTheFileIsSaidOnTheTerminal)
{
    testing::internal::CaptureStderr();
    // KeepIn does not create the folder, while the game's own start above does create "device".
    EXPECT_FALSE(log::KeepIn(_folder.Path() / "missing" / "tovaria.log"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("warning: The log cannot be kept in"));
}
} // namespace
} // namespace tov

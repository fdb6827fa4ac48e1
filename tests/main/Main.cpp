/*
 * Runs all the tests under a GoogleTest listener that collects what each one logs and fails it for
 * errors it did not announce. The log sink fills a list of lines, the announcing functions fill
 * lists of text pieces, and the end of the test compares them.
 */
#include "main/TestLog.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace tov::test
{
namespace
{
struct Line
{
    log::Level level;
    std::string text;
};

// Not recursive, and CountLogged takes it, so it must not be held around a call to that function.
std::mutex mutex;
std::vector<Line> lines;
std::vector<std::string> expected;
std::vector<std::string> allowed;

// Starts each test with a fixed seed and an empty log, and judges the log when it ends.
class LogJudge : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        lines.clear();
        expected.clear();
        allowed.clear();
        Random::Shared() = Random(1);
        log::Redirect([verbose = std::getenv("TOVARIA_LOG") != nullptr](log::Level level, std::string_view text) {
            const std::scoped_lock lock(mutex);
            lines.push_back({level, std::string(text)});
            if (verbose)
                fmt::print(stderr, "{}\n", text);
        });
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        log::Redirect({});
        Clock::Unfreeze();
        // The order matters. Dropping the other levels first means only an error can meet an
        // expectation. Expectations are counted before the allowed lines are erased, because an
        // expected piece is also an allowed one and would otherwise never be found.
        std::erase_if(lines, [](const Line& line) { return line.level != log::Level::Error; });
        for (const std::string& piece : expected)
            if (CountLogged(piece) == 0)
                ADD_FAILURE() << "No error line holds: " << piece;
        for (const std::string& piece : allowed)
            std::erase_if(lines, [&](const Line& line) { return text::Contains(line.text, piece); });
        for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 5); ++i)
            ADD_FAILURE() << "Unexpected error line: " << lines[i].text;
    }
};
} // namespace

void ExpectError(std::string piece)
{
    expected.push_back(piece);
    AllowError(std::move(piece));
}

void AllowError(std::string piece)
{
    allowed.push_back(std::move(piece));
}

int CountLogged(std::string_view piece)
{
    const std::scoped_lock lock(mutex);
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const Line& line) { return text::Contains(line.text, piece); }));
}
} // namespace tov::test

// The graphics driver keeps a few blocks for good, and is already unloaded when the leak check names their owner.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:<unknown module>";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest takes ownership of the listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new tov::test::LogJudge);
    return RUN_ALL_TESTS();
}

/*
 * Bakes small content folders and checks which jobs ran, what they wrote and which errors they
 * reported. Tests write or remove content and bake again, so each step builds on the output that
 * the bakes before it left behind. BakeCleanly also expects that there are no errors, so the tests
 * call Bake itself where a failure is wanted.
 */
#include "bake/BakeError.h"
#include "bake/BakeFixture.h"
#include "engine/assets/Assets.h"

namespace tov
{
namespace
{
using Baking = test::BakeFixture;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto Square = R"(<svg viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)";

TEST_F(Baking, RedoesOnlyWhatChangedAndRemovesWhatIsGone)
{
    Write("sprites/a/one.svg", Square);
    // This sprite draws a shape from parts.xml, which ties the job sprites/b to a file outside its
    // own folder. The sprite in sprites/a has no such tie, and so the next change to parts.xml
    // must leave it alone.
    Write("sprites/b/two.svg", R"(<svg viewBox="0 0 8 8"><defs data-include="parts.xml"/><use href="#dot"/></svg>)");
    Write("parts.xml", R"(<svg><circle id="dot" r="2"/></svg>)");
    Write("levels/one.json", "{}");
    // Sprites are baked by folder and the other files by themselves. The data job runs even though
    // there is no data file yet.
    EXPECT_THAT(BakeCleanly(), ElementsAre("data", "levels/one.json", "parts.xml", "sprites/a", "sprites/b"));
    EXPECT_THAT(BakeCleanly(), IsEmpty());

    Write("parts.xml", R"(<svg><circle id="dot" r="3.5"/></svg>)");
    EXPECT_THAT(BakeCleanly(), ElementsAre("parts.xml", "sprites/b"));
    Write("sprites/a/three.svg", Square);
    EXPECT_THAT(BakeCleanly(), ElementsAre("sprites/a"));
    // A style sheet above both folders can change the look of either, so both are redone, though
    // it is no job itself.
    Write("sprites/style.css", ".red { fill: red }");
    EXPECT_THAT(BakeCleanly(), ElementsAre("sprites/a", "sprites/b"));
    // Here the content is unchanged and an output is missing, which must be enough to run the job
    // again.
    remove(Output() / "sprites/b/0.png");
    EXPECT_THAT(BakeCleanly(), ElementsAre("sprites/b"));

    remove(Content() / "levels/one.json");
    // Removing an output counts as no job, so the list is empty although the folder changes.
    EXPECT_THAT(BakeCleanly(), IsEmpty());
    EXPECT_FALSE(exists(Output() / "levels/one.json"));
}

TEST_F(Baking, ABadFileFailsUntilItIsMendedAndHoldsNothingElseBack)
{
    Write("levels/one.json", "[1]");
    BakeCleanly();
    Write("levels/one.json", "[1,");
    Write("levels/two.json", "[2]");
    EXPECT_EQ(Bake().errors.size(), 1);
    // The second bake must report the error again: a failed job may not pass for done just because
    // its file has not changed since. Meanwhile the output keeps the last good version, "[1]".
    EXPECT_EQ(Bake().errors.size(), 1);
    EXPECT_EQ(ReadFile(Output() / "levels/one.json"), "[1]");
    EXPECT_EQ(ReadFile(Output() / "levels/two.json"), "[2]");

    remove(Content() / "levels/one.json");
    BakeCleanly();
    EXPECT_FALSE(exists(Output() / "levels/one.json"));
}

TEST_F(Baking, LeavesAloneAnOutputFolderThatIsNotItsOwn)
{
    Write("levels/one.json", "{}");
    WriteFileAtomically(Output() / "letter.txt", "Dear Robin");
    // This is thrown and not listed in the report, since the bake as a whole is refused before the
    // stranger's file is touched.
    EXPECT_THROW(Bake(), bake::BakeError);
    EXPECT_TRUE(exists(Output() / "letter.txt"));
}

TEST_F(Baking, ErrorsNameTheFileAndThePlace)
{
    // These four good files stay through all the cases. They give the faulty ones something to
    // clash with, such as the price, the text "hello", the sprite "a" and the sound Beep.
    Write("data/a.json", R"({"Data/Shop": {"price": 3}})");
    Write("text/a.json", R"({"hello": ["Hello", "Bonjour"]})");
    Write("sprites/ui/a.svg", Square);
    Write("audio/sfx/a.sound", "sound Beep\n sine 440");
    struct Case
    {
        std::string file;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"levels/b.json", "{\n\"a\": }", "line 2"},
        {"data/b.json", R"({"Data": {"Shop/price": 4}})", "Data/Shop/price is already set by"},
        {"data/b.json", R"({"Data/Shop/price/seeds": 4})", "Data/Shop/price is already set by"},
        {"data/b.json", R"({"Data/1.7": 4})", "cannot be a key"},
        {"text/b.json", R"({"hello": ["Hi", "Salut"]})", "is already in"},
        {"text/b.json", R"({"bye": ["Bye"]})", "\"bye\" must be"},
        {"text/b.json", R"({"left": ["{0} left", "Il en reste"]})", "same placeholders"},
        {"sprites/ui/b.svg", "<svg>\n<g>\n</svg>", ":3: error: Opening and ending tag mismatch"},
        {"sprites/ui/b.svg", "<svg viewBox='0 0 8 8'>\n<path class='glod'/></svg>", ":2: error: no style sheet has"},
        {"sprites/ui/b.svg", "<svg viewBox='0 0 8 8'>\n<use href='#leaf'/></svg>", ":2: error: nothing has the id"},
        {"sprites/ui/b.svg", "<svg><g id='leaf'/>\n<g id='leaf'/></svg>", ":2: error: the id #leaf is already"},
        {"sprites/ui/b.svg", "<svg><symbol id='b'/></svg>", "needs a viewBox"},
        {"sprites/ui/b.svg", "<svg viewBox='0 0 8 8'>\n<symbol id='a'/></svg>",
         ":2: error: the sprite \"a\" is already"},
        {"sprites/ui/b.svg", "<svg viewBox='0 0 8 8' data-border='5'><g/></svg>", "border is larger"},
        {"audio/sfx/b.sound", "sound Beep\n sine 880", "Beep.wav is also baked from"},
        {"audio/sfx/b.sound", "sound B\n\n sine 440 fro=1", ":3: error: sine takes no option \"fro\""},
        {"audio/sfx/b.sound", "sound B\n marimba: C4 H4", ":2: error: \"H4\" is neither"},
        {"audio/sfx/b.sound", "music b\n chords: C | G | C\n bass: 1 | 5", ":3: error: its 2 bars do not divide the 3"},
        {"video/b.storyboard.svg", "<svg viewBox='0 0 8 8' data-seconds='1'>\n<sound name='x'/></svg>",
         ":2: error: there is no sound"},
    };
    for (const Case& each : cases)
    {
        Write(each.file, each.text);
        // ElementsAre with a single matcher asks for exactly one error, so a fault may neither
        // spill over to the good files nor be reported twice.
        EXPECT_THAT(Bake().errors, ElementsAre(AllOf(HasSubstr(each.file), HasSubstr(each.error)))) << each.text;
        // Without this, the error would come back in the next case and break its count.
        remove(Content() / each.file);
    }
    BakeCleanly();
    // Another file had claimed Beep.wav in one of the cases, and the rightful output must still be
    // there after it is gone.
    EXPECT_TRUE(exists(Output() / "audio/sfx/Beep.wav"));
}

TEST_F(Baking, MergesDataAndTextsAndVersionsFollowTheirContent)
{
    auto bakeData = [&] {
        BakeCleanly();
        return Assets(Output()).Json("data");
    };
    Write("data/a.json", R"({"Data/Tasks": {"version": "@version", "dig": {"minutes": 5}}} // for now)");
    Write("data/b.json", R"({"Data": {"Tasks/dig/tools": ["spade"], "Online": true}})");
    Write("text/a.json", R"({"left": ["{0} left", "Il en reste {0}"]})");
    const Value first = bakeData();
    const Value& languages = first.At("Data/1_7_3/Prod/Languages");
    // The two files spell the path differently, one nested and one joined by slashes, and still
    // fill the same object.
    EXPECT_EQ(first.At("Data/Tasks/dig"), Value::Parse(R"({"minutes": 5, "tools": ["spade"]})"));
    EXPECT_EQ(languages.At("EN_US/left"), "{0} left");
    EXPECT_EQ(languages.At("FR_FR/left"), "Il en reste {0}");
    EXPECT_GT(languages["version"].ToInt(), 0);

    Write("text/a.json", R"({"left": ["{0} left", "Plus que {0}"]})");
    const Value second = bakeData();
    // Only a French text changed, so the version of the languages moves while that of the tasks
    // stays.
    EXPECT_NE(second.At("Data/1_7_3/Prod/Languages/version"), languages["version"]);
    EXPECT_EQ(second.At("Data/Tasks/version"), first.At("Data/Tasks/version"));

    Write("data/b.json", R"({"Data/Tasks/dig/tools": ["fork"]})");
    // The "@version" stands in a.json but the change is in b.json, so the version must follow the
    // merged content and not the file that asks for it.
    EXPECT_NE(bakeData().At("Data/Tasks/version"), first.At("Data/Tasks/version"));
}
} // namespace
} // namespace tov

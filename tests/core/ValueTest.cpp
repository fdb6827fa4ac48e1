/*
 * Covers the small building blocks: JSON values, text, angles and dates, weighted choice and file
 * writing. Most checks sit on an edge where a simpler approach gives another answer, such as
 * integers beyond a double or a disk that fills up halfway.
 */
#include "core/Value.h"
#include "core/Clock.h"
#include "core/Files.h"
#include "core/Random.h"
#include "core/Text.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace tov
{
TEST(Value, RoundTripsWithNumberKeysFirst)
{
    // "09" has a leading zero, so it counts as text and comes after the number keys 9 and 10,
    // which are ordered by value.
    const Value value = Value::Parse(R"({"b": [1, 2.5, null], "10": "é\n", /* note */ "9": true, "09": {}})");
    EXPECT_EQ(value.ToJson(), R"({"9":true,"10":"é\n","09":{},"b":[1,2.5,null]})");
    // This is 2^53 + 1, which a double cannot hold, so the number must not pass through one.
    EXPECT_EQ(Value::Parse("9007199254740993").AsInt64(), 9007199254740993);
    EXPECT_TRUE(value.At("/b/missing/deeper").IsNull());
}

TEST(Value, RefusesWhatItCannotRead)
{
    // The long row of brackets has to end in an error before the nesting uses up the stack.
    for (const std::string& json : {std::string("{"), std::string(R"({"a":1,"a":2})"), std::string(100000, '[')})
        EXPECT_THROW(Value::Parse(json), ValueError);
    for (const Value& notInt : {Value("1x"), Value(1.5), Value(1LL << 40), Value(1e300), Value(), Value(true)})
        EXPECT_THROW(notInt.ToInt(), ValueError);
    EXPECT_EQ(Value(" +12 ").ToInt(), 12);
}

TEST(Text, FormatsAndFolds)
{
    // Filled in a single pass: the "{1}" that comes in as an argument is not replaced again, and
    // places without an argument stay as they are.
    EXPECT_EQ(text::Format("{1} of {0} {2} {x}", "{1}", 3), "3 of {1} {2} {x}");
    EXPECT_EQ(text::GroupDigits(-123456), "-123 456");
    EXPECT_EQ(text::ToUpper("forêt"), "FORÊT");
    EXPECT_EQ(text::WithoutAccents("Communauté"), "Communaute");
    // A broken byte counts as one character.
    EXPECT_EQ(text::Length("é\xff"), 2u);
}

TEST(Math, AnglesAndRounding)
{
    EXPECT_NEAR((FromEuler({0, 90, 0}) * Vec3(0, 0, 1)).x, 1, 1e-5);
    // At a pitch of 90 yaw and roll turn about the same axis, so many angles describe one
    // rotation; the one with no roll must come back.
    for (const Vec3 angles : {Vec3(35, 200, 10), Vec3(90, 45, 0), Vec3(0, 270, 0), Vec3(350, 0, 180)})
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.05f);
    // Halves go to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(Date::Utc(Date{2024, 2, 30}.AsUtc()), (Date{2024, 3, 1}));
}

TEST(Random, PickerFollowsTheWeights)
{
    WeightedPicker<int> picker;
    EXPECT_THROW(picker.Draw(), std::out_of_range);
    for (const int weight : {0, 1, 3})
        picker.Add(weight, weight);
    int counts[4] = {};
    for (int i = 0; i < 4000; ++i)
        ++counts[picker.Draw()];
    EXPECT_EQ(counts[0], 0);
    // 3 of 4 parts of 4000 draws is 3000, with a standard deviation of about 27, so chance alone
    // seldom strays by 100.
    EXPECT_NEAR(counts[3], 3000, 100);
}

TEST(Files, AFullDiskKeepsTheOldCopy)
{
    const TemporaryFolder folder;
    const auto path = folder.Path() / "saves/file";
    WriteFileAtomically(path, "old");

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Lowers the soft limit and keeps the hard one, so the old limit can be set again afterwards.
    const rlimit tiny{16, before.rlim_max};
    // By default this signal ends the process; ignored, the write past 16 bytes fails with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(WriteFileAtomically(path, std::string(100, 'x')), std::system_error);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(ReadFile(path), "old");
    // One entry means that the failed write left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}
} // namespace tov

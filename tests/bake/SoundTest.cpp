/*
 * Times notes from score text alone, then bakes small sounds into a folder and measures the waves
 * that come out, and last measures the game's own music and effects in the same way. The helpers
 * that look for pitches and seams read the first channel. Loudness is compared in decibels and
 * pitch by the strength of one frequency.
 */
#include "bake/BakeFixture.h"
#include "bake/sound/Mastering.h"
#include "bake/sound/Score.h"
#include "engine/assets/Assets.h"

#include <numbers>

namespace tov::bake
{
namespace
{
using BakedSound = test::BakeFixture;

// A loudness of 1 is 0 dB and 0.1 is -20. Silence gives minus infinity, which fails any comparison
// below.
double DecibelsOf(const Signal& signal)
{
    return 20 * std::log10(LoudnessOf(signal));
}

// The amplitude of one frequency in a tenth of a second.
double StrengthOf(const Signal& signal, double hertz, double fromSeconds)
{
    // Matching against both a sine and a cosine makes the result independent of the phase the tone
    // starts in. A tone of amplitude A sums to about A/2 a frame, hence the doubling at the end.
    // 440 and 880 Hz make 44 and 88 whole turns in the window, so neither leaks into the other.
    double sine = 0;
    double cosine = 0;
    for (size_t index = FramesIn(fromSeconds); index < FramesIn(fromSeconds + 0.1); ++index)
    {
        const double angle = 2 * std::numbers::pi * hertz * static_cast<double>(index) / SampleRate;
        sine += signal.at(index)[0] * std::sin(angle);
        cosine += signal.at(index)[0] * std::cos(angle);
    }
    return std::hypot(sine, cosine) * 2 / static_cast<double>(FramesIn(0.1));
}

// How sharply the wave bends where a loop joins, against the sharpest bend of the moments around it.
double SeamOf(const Signal& loop)
{
    // Index -1 is the last frame. The loop must hold at least 501 frames, as the search below
    // reaches that far back.
    auto at = [&](int index) { return loop[(loop.size() + index) % loop.size()][0]; };
    // The second difference: zero on a straight line, large at a jump or a kink.
    auto bend = [&](int index) { return std::abs(at(index + 1) - 2 * at(index) + at(index - 1)); };
    float sharpest = 0;
    // Starts at 2 and mirrors to -3, so no bend that reads across the join counts among its
    // surroundings.
    for (int distance = 2; distance < 500; ++distance)
        sharpest = std::max({sharpest, bend(distance), bend(-distance - 1)});
    return std::max(bend(0), bend(-1)) / sharpest;
}

// In the first case the two notes after the comma split share one quarter-second step, and the
// dash in the next bar holds the second of them: 0.875 to 1.5 gives 0.625. In the third, the later
// tempo=60 wins over 240. In the fourth, the pattern repeats for the second bar, and a 7 on the
// plain C chord gives the root an octave up, 60.
TEST(Scores, TurnIntoTimedNotes)
{
    // A bar lasts a second. Notes are written as key@start+length.
    const std::pair<std::string, std::string> cases[] = {
        {"\nflute legato=1: C4 - . F#4,Bb4 | - D5+D4", "60@0+0.5 66@0.75+0.125 70@0.875+0.625 62@1.5+0.5 74@1.5+0.5"},
        {"\nflute legato=1 step=0.1 transpose=12: C4 . E4 -", "72@0+0.1 76@0.2+0.2"},
        {"beats=1 tempo=60 swing=0.75\nshaker legato=1: x x!", "70@0+0.75 70@0.75+0.25"},
        {"\nchords: C | Am G7\nbass legato=1 octave=3: 3 7", "52@0+0.5 60@0.5+0.5 48@1+0.5 53@1.5+0.5"},
        {"\nphrase Home: C\nchords: $Home $Home\n| F\nharp legato=1 from=3: *", "53@2+1 57@2+1 60@2+1"},
    };
    for (const auto& [text, expected] : cases)
    {
        const std::vector<Statement> lines = Statement::ParseAll("music tune tempo=240 " + text, "tune.sound");
        Score score(lines.front());
        for (const Statement& line : lines)
        {
            // Taken in the order of the text, so Home is known before the chords that use it.
            if (line._verb == "phrase")
                score.AddPhrase(line);
            if (line._verb == "chords")
                score.SetChords(line);
        }
        std::vector<std::string> notes;
        for (const Note& note : score.NotesOf(lines.back(), *FindInstrument(lines.back()._verb)))
            notes.push_back(fmt::format("{}@{:g}+{:g}", note.key, note.start, note.seconds));
        EXPECT_EQ(text::Join(notes, " "), expected) << text;
    }
}

TEST_F(BakedSound, HasItsPitchesAtTheirTimesAndTheCommonLoudness)
{
    // The second sine starts at 0.5 and is twelve semitones up, so 440 becomes 880 and the whole
    // lasts 0.5 + 0.3 seconds. Its gain of 0.01 must not show in the result: the common loudness
    // is -18 dB, and level=-6 makes that -24.
    Write("audio/sfx/all.sound", R"(
        sound Tones
          sine A4 for=0.3 release=0.01 gain=0.01 times=2 every=0.5 rise=12
        sound Played level=-6
          flute step=0.5: A5 E5
        sound Crack level=6
          noise for=0.004)");
    BakeCleanly();
    const Signal tones = ReadWave(Output() / "audio/sfx/Tones.wav");
    EXPECT_GT(StrengthOf(tones, 440, 0.1), 20 * StrengthOf(tones, 880, 0.1));
    EXPECT_GT(StrengthOf(tones, 880, 0.6), 20 * StrengthOf(tones, 440, 0.6));
    EXPECT_NEAR(DecibelsOf(tones), -18, 0.1);
    EXPECT_NEAR(Assets(Output()).Sound("sfx/Tones")->Length(), 0.8, 0.05);

    const Signal played = ReadWave(Output() / "audio/sfx/Played.wav");
    EXPECT_GT(StrengthOf(played, 880, 0.2), 5 * StrengthOf(played, 659.3, 0.2));
    EXPECT_GT(StrengthOf(played, 659.3, 0.8), 5 * StrengthOf(played, 880, 0.8));
    EXPECT_NEAR(DecibelsOf(played), -24, 0.1);

    for (const Frame& frame : ReadWave(Output() / "audio/sfx/Crack.wav"))
        ASSERT_LT(std::abs(frame[0]), 0.9);
}

TEST(GameSounds, AreEvenlyLoudAndTheirLoopsJoin)
{
    Assets assets;
    auto read = [&](const std::string& path) { return ReadWave(assets.PathOf(path + ".wav")); };
    const std::vector<std::string> tunes = assets.List("audio/music");
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GE(tunes.size(), 8);
    for (const std::string& tune : tunes)
    {
        const Signal signal = read(tune);
        EXPECT_GE(signal.size(), FramesIn(30)) << tune;
        EXPECT_NEAR(DecibelsOf(signal), -23, 1) << tune;
        EXPECT_LT(SeamOf(signal), 1.2) << tune;
    }
    for (const std::string loop : {"BoatMoving", "OrbAnim", "FlyerAmbience"})
        EXPECT_LT(SeamOf(read("audio/sfx/" + loop)), 1.2) << loop;
    // Footsteps and ambience are meant to be the quietest.
    for (const std::string& effect : assets.List("audio/sfx"))
        EXPECT_NEAR(DecibelsOf(read(effect)), -25, 8.5) << effect;
}
} // namespace
} // namespace tov::bake

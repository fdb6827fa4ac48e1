#include "engine/audio/Audio.h"
#include "bake/sound/Mastering.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "support/Stage.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tov
{
namespace
{
// A second of a 441 Hz tone.
SoundPtr Tone(double amplitude = 8000)
{
    return std::make_shared<Sound>("tone", 1, [amplitude] {
        Samples samples;
        for (int index = 0; index < samples.rate; ++index)
            samples.values.push_back(static_cast<std::int16_t>(amplitude * std::sin(index * 0.0628319)));
        return samples;
    });
}

double Decibels(double level)
{
    return 20 * std::log10(level);
}

// The ear's loudness of interleaved left and right samples, by the baker's own measure. It is taken from the first
// sound, for the mixer starts a millisecond late, and the measure's tenths of a second would fall elsewhere.
double LoudnessOf(const std::vector<float>& interleaved)
{
    bake::Signal signal;
    for (std::size_t index = 0; index + 1 < interleaved.size(); index += 2)
        if (!signal.empty() || std::max(std::abs(interleaved[index]), std::abs(interleaved[index + 1])) > 1 / 32768.0f)
            signal.push_back({interleaved[index], interleaved[index + 1]});
    return Decibels(bake::LoudnessOf(signal));
}

// As the baker wrote its first seconds: one channel is heard on both sides.
double BakedLoudnessOf(const Sound& sound, double seconds)
{
    const Samples samples = sound.Decode();
    const auto values =
        std::min(samples.values.size(), static_cast<std::size_t>(seconds * samples.rate) * samples.channels);
    std::vector<float> interleaved;
    for (std::size_t index = 0; index < values; index += samples.channels)
        for (int side = 0; side < 2; ++side)
            interleaved.push_back(samples.values[index + std::min(side, samples.channels - 1)] / 32768.0f);
    return LoudnessOf(interleaved);
}

class Sounds : public testing::Test
{
protected:
    struct Heard
    {
        float peak = 0;
        int hertz = 0;
    };

    // Lets a change settle, then listens for a tenth of a second.
    Heard Listen()
    {
        _stage.Wait(0.1);
        Audio::Get().Listen(0.1);
        _stage.Wait(0.1);
        const std::vector<float> samples = Audio::Get().Listen(0.1);
        Heard heard;
        for (std::size_t index = 2; index < samples.size(); index += 2)
        {
            heard.peak = std::max(heard.peak, samples[index]);
            heard.hertz += samples[index - 2] < 0 && samples[index] >= 0 ? 10 : 0;
        }
        return heard;
    }

    test::Stage _stage;
    AudioSource& _source = _stage.Scene().AddChild("Speaker").Add<AudioSource>();
};

TEST_F(Sounds, PlayInTheGamesTimeWithoutADevice)
{
    const auto sound = std::make_shared<Sound>("tone", 1, []() -> Samples { throw std::logic_error("Decoded"); });
    Time::SetScale(0);
    _source._pitch = 2;
    _source.Play(sound);
    _stage.Wait(0.4);
    EXPECT_NEAR(_source.Position(), 0.8, 0.01);
    _source.PlayOnce(sound);
    _stage.Wait(0.2);
    EXPECT_EQ(_source.Position(), 0);
    EXPECT_TRUE(_source.IsPlaying()) << "the one-shot";
    _stage.Wait(0.4);
    EXPECT_FALSE(_source.IsPlaying());

    _source._loop = true;
    _source.Play();
    _stage.Wait(5);
    EXPECT_TRUE(_source.IsPlaying());
    _source.GetObject().SetActive(false);
    _source.PlayOnce(sound);
    EXPECT_FALSE(_source.IsPlaying());
    EXPECT_EQ(Audio::Get().TimesPlayed("tone"), 3);
}

TEST_F(Sounds, AMachineWithoutASoundCardStillPlays)
{
    // A driver that does not exist, so that the test is the same, and quiet, on a machine that has a card.
    // The variable is read once, hence the process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto play = [this] {
        setenv("ALSOFT_DRIVERS", "none", 1);
        Audio::Get().SetOutput(AudioOutput::Device);
        _source.Play(Tone());
        _stage.Wait(0.5);
        std::_Exit(_source.IsPlaying() ? 0 : 1);
    };
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "No sound device");
}

TEST_F(Sounds, VolumePitchAndLoopAreHeard)
{
    Audio::Get().SetOutput(AudioOutput::Loopback);
    _source._loop = true;
    _source.Play(Tone());
    const Heard plain = Listen();
    EXPECT_GT(plain.peak, 0.1);
    EXPECT_NEAR(plain.hertz, 441, 10);

    _source._volume = 0.5f;
    _source._pitch = 2;
    for (int round = 0; round < 4; ++round)
    {
        const Heard changed = Listen();
        EXPECT_NEAR(changed.peak, plain.peak / 2, 0.01);
        EXPECT_NEAR(changed.hertz, 882, 10);
    }

    _source.GetObject().DestroyNow();
    EXPECT_LT(Listen().peak, 0.001);
}

TEST_F(Sounds, OneShotsLayerAndGiveTheirChannelsBack)
{
    Audio::Get().SetOutput(AudioOutput::Loopback);
    const SoundPtr tone = Tone();
    for (int shot = 0; shot < 300; ++shot)
        _source.PlayOnce(tone, 0);
    _stage.Wait(1.1);
    Audio::Get().Listen(1.1);

    _source.PlayOnce(tone);
    const float single = Listen().peak;
    EXPECT_GT(single, 0.1);
    _source.Stop();
    _source.PlayOnce(tone);
    _source.PlayOnce(tone, 0.5f);
    EXPECT_NEAR(Listen().peak, single * 1.5, 0.01);
}

TEST_F(Sounds, AStartNamesItsChannelWhichCountsOnlyWhatTheOutputHasMixed)
{
    Audio::Get().SetOutput(AudioOutput::Loopback);
    std::vector<std::pair<std::string, unsigned>> starts;
    Audio::Get().Started.Add(_stage,
                             [&](const Sound& sound, unsigned channel) { starts.emplace_back(sound.Name(), channel); });
    _source.PlayOnce(Tone());
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].first, "tone");
    const unsigned channel = starts[0].second;
    _stage.Wait(0.2);
    EXPECT_EQ(Audio::Get().MixedSeconds(channel), 0) << "the game's time alone mixes nothing";
    Audio::Get().Listen(0.25);
    EXPECT_NEAR(Audio::Get().MixedSeconds(channel), 0.25, 0.01);

    Audio::Get().SetOutput(AudioOutput::Silent);
    _source.PlayOnce(Tone());
    EXPECT_EQ(starts.size(), 1) << "nothing starts where nothing is heard";
    EXPECT_EQ(Audio::Get().MixedSeconds(channel), 0);
}

TEST_F(Sounds, EffectsLandingTogetherDoNotClip)
{
    Audio::Get().SetOutput(AudioOutput::Loopback);
    const SoundPtr loud = Tone(30000);
    for (int shot = 0; shot < 5; ++shot)
        _source.PlayOnce(loud);
    _stage.Wait(0.1);
    const std::vector<float> samples = Audio::Get().Listen(0.4);
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.5);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(Sounds, EffectsAndMusicAreHeardAtTheLevelsTheyWereBakedAt)
{
    Audio::Get().SetOutput(AudioOutput::Loopback);
    std::map<std::string, double> heard;
    for (const char* name : {"music/island", "sfx/GeneralUITap", "sfx/Button", "sfx/OpenMenu", "sfx/Error"})
    {
        const SoundPtr sound = Assets::Get().Sound(name);
        ASSERT_TRUE(sound) << name;
        // The first ten seconds of a tune are enough to compare.
        const double seconds = std::min(sound->Length(), 10.0f);
        _source.Play(sound);
        std::vector<float> recorded = Audio::Get().Listen(seconds + 0.3);
        _source.Stop();
        Audio::Get().Listen(0.1);
        if (seconds < sound->Length())
            recorded.resize(static_cast<std::size_t>(seconds * 44100) * 2);
        heard[name] = LoudnessOf(recorded);
        EXPECT_NEAR(heard[name], BakedLoudnessOf(*sound, seconds), 0.5) << name;
    }
    // The baker puts effects 5 dB over the music, less their own level: the tap's is -3.
    EXPECT_NEAR(heard["sfx/GeneralUITap"] - heard["music/island"], 2, 1);
}

TEST_F(Sounds, TheSoundCardHoldsLittleMoreThanAFrameOfSound)
{
    // A process of its own, for the mixer reads its settings and drivers once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto open = [] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        unsetenv("ALSOFT_CONF");
        Audio::Get().SetOutput(AudioOutput::Device);
        const double latency = Audio::Get().OutputLatency();
        std::fprintf(stderr, "latency %.1f ms\n", latency * 1000);
        std::_Exit(latency > 0 && latency <= 0.025 ? 0 : 1);
    };
    EXPECT_EXIT(open(), testing::ExitedWithCode(0), "latency");
}
} // namespace
} // namespace tov

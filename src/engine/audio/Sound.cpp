/*
 * Opens a wave file to learn its length, and leaves the samples to a function that opens it again
 * when they are wanted.
 */
#include "engine/audio/Sound.h"

#include <sndfile.hh>

namespace tov
{
namespace
{
Samples ReadSamples(const std::filesystem::path& file)
{
    SndfileHandle wave(file.string());
    Samples samples{wave.channels(), wave.samplerate(), std::vector<std::int16_t>(wave.frames() * wave.channels())};
    // The count is in single values, not frames: 100 stereo frames are 200. A short read shrinks
    // the list to what was read.
    samples.values.resize(wave.read(samples.values.data(), std::ssize(samples.values)));
    return samples;
}
} // namespace

SoundPtr Sound::Open(std::string name, const std::filesystem::path& file)
{
    const SndfileHandle wave(file.string());
    if (wave.frames() <= 0 || wave.channels() > 2)
        return nullptr;
    const double seconds = static_cast<double>(wave.frames()) / wave.samplerate();
    return std::make_shared<Sound>(std::move(name), seconds, [file] { return ReadSamples(file); });
}

Sound::Sound(std::string name, double seconds, std::function<Samples()> source)
    : _name(std::move(name)), _seconds(seconds), _source(std::move(source))
{
}
} // namespace tov

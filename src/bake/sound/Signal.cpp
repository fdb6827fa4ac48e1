/*
 * Converts seconds to frames, mixes one stereo signal into another, and moves signals to and from
 * wave files. All of it works at the one SampleRate, and nothing here resamples.
 */
#include "bake/sound/Signal.h"

#include "bake/BakeError.h"

#include <algorithm>
#include <cmath>
#include <sndfile.hh>

namespace tov::bake
{

size_t FramesIn(double seconds)
{
    // Rounds to the nearest frame; a negative time counts as 0.
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * SampleRate));
}

void MixInto(Signal& target, const Signal& source, double atSeconds, double gain, double pan)
{
    size_t start = FramesIn(atSeconds);
    // Grows the target where the source runs past its end, and does not shorten it.
    target.resize(std::max(target.size(), start + source.size()));
    // Pan runs from -1 to 1 and keeps the total power: 0 leaves both sides at the gain, and 1
    // gives 0 and about 1.41 times it.
    auto left = static_cast<float>(gain * std::sqrt(1 - pan));
    auto right = static_cast<float>(gain * std::sqrt(1 + pan));
    for (size_t index = 0; index < source.size(); ++index)
    {
        target[start + index][0] += source[index][0] * left;
        target[start + index][1] += source[index][1] * right;
    }
}

void WriteWave(const std::filesystem::path& file, const Signal& signal, int channels)
{
    std::vector<float> samples;
    for (const auto& [left, right] : signal)
    {
        if (channels == 1)
            samples.push_back((left + right) / 2);
        else
            samples.insert(samples.end(), {left, right});
    }
    SndfileHandle wave(file.string(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, SampleRate);
    // Counts single samples, not frames, on both sides.
    if (wave.write(samples.data(), std::ssize(samples)) != std::ssize(samples))
        throw BakeError({file}, "cannot write the file");
}

Signal ReadWave(const std::filesystem::path& file)
{
    SndfileHandle wave(file.string());
    if (wave.samplerate() != SampleRate)
        throw BakeError({file}, "the file is not a baked sound");
    size_t channels = wave.channels();
    std::vector<float> samples(wave.frames() * channels);
    wave.read(samples.data(), std::ssize(samples));
    Signal signal;
    for (size_t index = 0; index < samples.size(); index += channels)
        signal.push_back({samples[index], samples[index + channels - 1]});
    return signal;
}

} // namespace tov::bake

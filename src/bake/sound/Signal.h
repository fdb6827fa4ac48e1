#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace tov::bake
{

inline constexpr int SampleRate = 44100;

// Left and right.
using Frame = std::array<float, 2>;
using Signal = std::vector<Frame>;

size_t FramesIn(double seconds);
// Adds one signal to another, which grows if need be. Pan runs from -1 (left) to 1 (right).
void MixInto(Signal& target, const Signal& source, double atSeconds, double gain = 1, double pan = 0);
// Writes 16-bit WAV. One channel takes the mean of the two.
void WriteWave(const std::filesystem::path& file, const Signal& signal, int channels);
Signal ReadWave(const std::filesystem::path& file);

} // namespace tov::bake

/*
 * Measures signals and changes them in place: filtering, reverb, looping, fading, trimming and
 * levelling. RemoveRumble and AddReverb lengthen a signal so that it can ring out, and
 * WrapIntoLoop or TrimTail can then deal with that tail. Normalise takes its gain from LoudnessOf,
 * which averages the louder windows of WindowPowers. Filters and echoes remember past samples, so
 * each channel is run through its own set.
 */
#include "bake/sound/Mastering.h"

#include "bake/sound/Filter.h"

#include <numeric>

namespace tov::bake
{

namespace
{

// Peaks are rounded off between the knee and the ceiling, and may ask for a little more than there is.
constexpr double Knee = 0.6;
constexpr double Ceiling = 0.89;
// A peak of 1.2 comes out of the rounding in Normalise at about 0.88, just under the ceiling.
constexpr double LargestPeak = 1.2;

float PeakOf(const Frame& frame)
{
    return std::max(std::abs(frame[0]), std::abs(frame[1]));
}

float PeakOf(const Signal& signal)
{
    float peak = 0;
    for (const Frame& frame : signal)
        peak = std::max(peak, PeakOf(frame));
    return peak;
}

// The mean power of overlapping tenths of a second, with less of the bass and more of the treble.
std::vector<double> WindowPowers(const Signal& signal)
{
    constexpr size_t HopsInWindow = 4;
    size_t hop = FramesIn(0.025);
    // The spare hops give even an empty signal one window, so LoudnessOf has a maximum to find and
    // does not divide by zero.
    std::vector<double> hops(signal.size() / hop + HopsInWindow);
    Filter bass(70, 0.5);
    Filter treble(1600, 0.5);
    for (size_t index = 0; index < signal.size(); ++index)
    {
        double sample = bass.Pass((signal[index][0] + signal[index][1]) / 2).high;
        // Adds half of what lies above the treble cutoff, which lifts the highest sounds to about
        // 1.5 times their level.
        sample += 0.5 * (sample - treble.Pass(sample).low);
        // Each hop is divided by the length of a whole window, so the sum of four hops is already
        // that window's mean.
        hops[index / hop] += sample * sample / static_cast<double>(hop * HopsInWindow);
    }
    std::vector<double> powers;
    for (auto first = hops.begin(); first <= hops.end() - HopsInWindow; ++first)
        powers.push_back(std::accumulate(first, first + HopsInWindow, 0.0));
    return powers;
}

// A delay line that feeds back on itself.
class Echo
{
public:
    // The length must be above 0, since the position wraps around by it.
    explicit Echo(size_t frames) : _line(frames) {}

    // Repeats its input, duller each time.
    double Repeat(double input)
    {
        double output = _line[_position];
        // A one-pole low-pass in the feedback path takes some treble from each round. The factor
        // 0.8 below is under 1, so the echoes die away.
        _dulled += 0.65 * (output - _dulled);
        Push(input + 0.8 * _dulled);
        return output;
    }

    // Smears its input in time without colouring it.
    double Diffuse(double input)
    {
        double delayed = _line[_position];
        // An all-pass: the same 0.5 is used here and in the returned value, and changing just one
        // of them would colour the sound.
        double fed = input + 0.5 * delayed;
        Push(fed);
        return delayed - 0.5 * fed;
    }

private:
    void Push(double sample)
    {
        _line[_position] = sample;
        _position = (_position + 1) % _line.size();
    }

    std::vector<double> _line;
    size_t _position = 0;
    double _dulled = 0;
};

} // namespace

double LoudnessOf(const Signal& signal)
{
    std::vector<double> powers = WindowPowers(signal);
    // An eighth of the loudest power is about 9 dB below it. The loudest window passes its own
    // gate, so at least one is left, even in silence.
    double gate = std::ranges::max(powers) / 8;
    std::erase_if(powers, [&](double power) { return power < gate; });
    return std::sqrt(std::accumulate(powers.begin(), powers.end(), 0.0) / static_cast<double>(powers.size()));
}

void RemoveRumble(Signal& signal)
{
    // Room for the filter to ring out after the last frame.
    signal.resize(signal.size() + FramesIn(0.1));
    for (size_t channel : {0, 1})
    {
        Filter filter(35);
        for (Frame& frame : signal)
            frame[channel] = static_cast<float>(filter.Pass(frame[channel]).high);
    }
}

void AddReverb(Signal& signal, double amount)
{
    if (amount <= 0)
        return;
    signal.resize(signal.size() + FramesIn(1.5));
    for (size_t channel : {0, 1})
    {
        // Lengths with no common divisor, a little longer on the right for width.
        size_t spread = channel * 26;
        // The walls sound side by side and are summed, while the diffusers follow one another and
        // smear that sum.
        std::array walls{Echo(1123 + spread), Echo(1201 + spread), Echo(1297 + spread),
                         Echo(1381 + spread), Echo(1487 + spread), Echo(1613 + spread)};
        std::array diffusers{Echo(547 + spread), Echo(433 + spread), Echo(337 + spread), Echo(223 + spread)};
        // Keeps the bass out of the reverb; the dry signal below still has it.
        Filter bass(220);
        for (Frame& frame : signal)
        {
            double input = bass.Pass(frame[channel]).high;
            double wet = 0;
            for (Echo& wall : walls)
                wet += wall.Repeat(input) / 4;
            for (Echo& diffuser : diffusers)
                wet = diffuser.Diffuse(wet);
            frame[channel] += static_cast<float>(wet * amount);
        }
    }
}

void WrapIntoLoop(Signal& signal, size_t frames)
{
    // With 100 frames, frame 230 is added to frame 30. `frames` must be above 0. A signal shorter
    // than that is filled up with silence instead.
    for (size_t index = frames; index < signal.size(); ++index)
        for (size_t channel : {0, 1})
            signal[index % frames][channel] += signal[index][channel];
    signal.resize(frames);
}

void FadeOut(Signal& signal, double seconds)
{
    // At most a quarter of the signal fades, so a short one keeps its body.
    size_t fade = std::min(FramesIn(seconds), signal.size() / 4);
    // Counts back from the end, where the factor is 0. A fade of no frames skips the loop and so
    // the division.
    for (size_t left = 0; left < fade; ++left)
        for (float& sample : signal[signal.size() - 1 - left])
            sample *= static_cast<float>(left) / static_cast<float>(fade);
}

void TrimTail(Signal& signal)
{
    // About 48 dB below the peak. For silence this is 0, and the loop then removes the whole
    // signal.
    float floor = PeakOf(signal) * 0.004f;
    while (!signal.empty() && PeakOf(signal.back()) <= floor)
        signal.pop_back();
    FadeOut(signal, 0.02);
}

void Normalise(Signal& signal, double decibels)
{
    double loudness = LoudnessOf(signal);
    // Silence has no gain that would reach the target, and both divisions below would be by zero.
    if (loudness <= 0)
        return;
    // The smaller gain wins: for -20 dB (0.1), a loudness of 0.05 asks for 2, but a peak of 0.8
    // allows 1.5.
    double gain = std::min(std::pow(10, decibels / 20) / loudness, LargestPeak / PeakOf(signal));
    for (Frame& frame : signal)
    {
        for (float& sample : frame)
        {
            double level = std::abs(sample * gain);
            // The curve leaves the knee with a slope of 1, so there is no corner, and flattens
            // towards the ceiling.
            if (level > Knee)
                level = Knee + (Ceiling - Knee) * std::tanh((level - Knee) / (Ceiling - Knee));
            sample = static_cast<float>(std::copysign(level, sample));
        }
    }
}

} // namespace tov::bake

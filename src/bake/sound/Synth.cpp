/*
 * Renders a waveform line into a signal by adding up one or more bursts of the same recipe.
 * Synthesise reads how the bursts repeat and varies the pitch, start and gain of each, while a
 * single Voice renders them all. For each sample the voice works out its pitch and envelope, runs
 * the oscillator, and passes the result through those filters that the recipe names. Glides give
 * pitches and cutoffs over the length of a burst, and wobbles give vibrato, tremolo and frequency
 * modulation. All chance comes from the voice's one generator, so the order of the draws is part
 * of the sound.
 */
#include "bake/sound/Synth.h"

#include "bake/Words.h"
#include "bake/sound/Filter.h"
#include "bake/sound/Harmony.h"

#include <random>

namespace tov::bake
{

namespace
{

constexpr double Turn = 2 * std::numbers::pi;

enum class Waveform
{
    Sine,
    Triangle,
    Square,
    Saw,
    Noise
};

const std::map<std::string, Waveform> Waveforms{{"sine", Waveform::Sine},
                                                {"triangle", Waveform::Triangle},
                                                {"square", Waveform::Square},
                                                {"saw", Waveform::Saw},
                                                {"noise", Waveform::Noise}};

// Frequencies or notes, such as "300>C6>200", passed through at even intervals.
class Glide
{
public:
    // An empty text leaves no points, and the glide then counts as absent.
    Glide(const std::string& text, const Place& place)
    {
        for (const std::string& word : SplitWords(text, ">"))
        {
            std::optional<int> key = KeyOfNote(word);
            double hertz = key ? HertzOfKey(*key) : ReadNumber(word, place);
            if (hertz < 1 || hertz > 20000)
                throw BakeError(place, "a frequency must be from 1 to 20000");
            // Kept as logarithms, so that a glide covers equal musical intervals in equal times.
            // Halfway through "440>880" it is at about 622 Hz, not 660. The lower limit of 1 also
            // keeps zero away from the logarithm.
            _octaves.push_back(std::log2(hertz));
        }
    }

    explicit operator bool() const { return !_octaves.empty(); }

    // Progress runs from 0 to 1, and there must be at least one point. With three points, 0.25
    // gives position 0.5, halfway from the first to the second. At the very end next stays on the
    // last point instead of running past it.
    double At(double progress) const
    {
        double position = progress * static_cast<double>(_octaves.size() - 1);
        auto index = static_cast<size_t>(position);
        size_t next = std::min(index + 1, _octaves.size() - 1);
        return std::exp2(std::lerp(_octaves[index], _octaves[next], position - std::floor(position)));
    }

private:
    std::vector<double> _octaves;
};

// An option of the form "rate,depth".
struct Wobble
{
    double rate = 0;
    double depth = 0;

    Wobble(const Statement& recipe, const std::string& key)
    {
        // Without the option both numbers stay 0, and At gives 0 throughout.
        if (!recipe.Has(key))
            return;
        std::vector<double> numbers = ReadNumbers(recipe.Text(key), recipe._place);
        if (numbers.size() != 2)
            recipe.Fail(key + " takes two numbers, as in " + key + "=6,0.5");
        rate = numbers[0];
        depth = numbers[1];
    }

    double At(double time) const { return depth * std::sin(Turn * rate * time); }
};

// Rounds off the jump of a saw or square wave, which would otherwise alias.
double JumpCorrection(double phase, double step)
{
    // Phase and step are in cycles, and the step is what one sample advances. The correction is -1
    // just after the jump and 1 just before it, so that both sides of the saw meet at 0. It fades
    // out within one step on either side.
    if (phase < step)
        return -std::pow(1 - phase / step, 2);
    if (phase > 1 - step)
        return std::pow(1 + (phase - 1) / step, 2);
    return 0;
}

double Saw(double phase, double step)
{
    return 2 * phase - 1 - JumpCorrection(phase, step);
}

// One burst of a tone or of noise, through its filters and its envelope.
class Voice
{
public:
    // The verb must have passed IsWaveform, or the lookup throws. Reading the filter options here
    // marks them as used even when the waveform has no need of them.
    Voice(const Statement& recipe, uint32_t seed)
        : _waveform(Waveforms.at(recipe._verb)), _pitch(recipe._subject, recipe._place),
          _low(recipe.Text("low"), recipe._place), _band(recipe.Text("band"), recipe._place),
          _high(recipe.Text("high"), recipe._place), _resonance(recipe.Number("q", 1.5, 0.3, 60)),
          _length(recipe.Number("for", 0.2, 0.002, 60)), _attack(recipe.Number("attack", 0.002, 1e-4, _length)),
          _release(recipe.Number("release", 0, 1e-3, _length)), _vibrato(recipe, "vibrato"),
          _tremolo(recipe, "tremolo"), _modulator(recipe, "fm"), _random(seed)
    {
        if (_pitch && _waveform == Waveform::Noise)
            recipe.Fail("noise has no pitch: use band=");
        if (!_pitch && _waveform != Waveform::Noise)
            recipe.Fail("a tone needs a pitch, as in \"sine 440\"");
    }

    // From -1 to 1.
    double Random() { return static_cast<double>(_random()) / (std::mt19937::max() / 2.0) - 1; }

    // Semitones move the pitch and the filter cutoffs alike, so a rise is heard in bursts of noise
    // too; 12 of them double the frequency.
    Signal Render(double semitones)
    {
        Signal signal(FramesIn(_length));
        Filter low;
        Filter band(1000, _resonance);
        Filter high;
        double cycles = 0;
        for (size_t index = 0; index < signal.size(); ++index)
        {
            double time = static_cast<double>(index) / SampleRate;
            double progress = time / _length;
            double shift = std::exp2((semitones + _vibrato.At(time)) / 12);
            auto through = [&](Filter& filter, const Glide& cutoff, double input) {
                // Retuned for every sample, because both the glide and the vibrato move the
                // cutoff.
                filter.Tune(cutoff.At(progress) * shift);
                return filter.Pass(input);
            };

            double envelope = EnvelopeAt(time);
            double step = _pitch ? _pitch.At(progress) * shift / SampleRate : 0;
            // The modulation dies with the sound, as the overtones of a struck thing do.
            double sample = Oscillate(cycles + _modulator.At(cycles) * envelope / Turn, step);
            // Adding up steps keeps the wave unbroken while the pitch glides; multiplying the time
            // by the current pitch would make the phase leap.
            cycles += step;
            sample = _band ? through(band, _band, sample).band : sample;
            sample = _low ? through(low, _low, sample).low : sample;
            sample = _high ? through(high, _high, sample).high : sample;
            signal[index].fill(static_cast<float>(sample * envelope * (1 + _tremolo.At(time))));
        }
        return signal;
    }

private:
    // After the attack it holds until its release, or without one dies away like something struck.
    double EnvelopeAt(double time) const
    {
        // With for=0.2, attack=0.002 and release=0.05 the level is full from 0.002 to 0.15 seconds
        // and then falls to 0 at 0.2.
        if (_release > 0)
            return std::min({time / _attack, 1.0, (_length - time) / _release});
        if (time < _attack)
            return time / _attack;
        double decayed = (time - _attack) / (_length - _attack);
        // The second factor brings the level to exactly 0 at the end, where the exponential alone
        // would stop at about 0.05 and click. Halfway through the decay the level is about 0.11.
        return std::exp(-3 * decayed) * (1 - decayed);
    }

    double Oscillate(double cycles, double step)
    {
        double phase = cycles - std::floor(cycles);
        switch (_waveform)
        {
        case Waveform::Sine: return std::sin(Turn * phase);
        // The arcsine folds the sine into straight lines between plus and minus a quarter turn,
        // and the factor stretches them to 1.
        case Waveform::Triangle: return std::asin(std::sin(Turn * phase)) * 4 / Turn;
        case Waveform::Saw: return Saw(phase, step);
        // Two saws half a cycle apart leave a square: at phase 0.25 this is 0.5 - (-0.5) = 1, and
        // at 0.75 it is -1. Both of its jumps get their correction from Saw.
        case Waveform::Square: return Saw(std::fmod(phase + 0.5, 1), step) - Saw(phase, step);
        case Waveform::Noise: break;
        }
        return Random();
    }

    Waveform _waveform;
    Glide _pitch;
    Glide _low;
    Glide _band;
    Glide _high;
    double _resonance;
    // Must stay ahead of the attack and the release, whose upper limits are read from it during
    // construction.
    double _length;
    double _attack;
    double _release;
    Wobble _vibrato;
    Wobble _tremolo;
    Wobble _modulator;
    std::mt19937 _random;
};

} // namespace

bool IsWaveform(const std::string& verb)
{
    return Waveforms.contains(verb);
}

Signal Synthesise(const Statement& recipe, uint32_t seed)
{
    if (!recipe._body.empty())
        recipe.Fail("a " + recipe._verb + " plays no notes: only instruments do");
    // One voice for all bursts, so that its generator runs on and repeated noise does not sound
    // identical.
    Voice voice(recipe, seed);
    double times = recipe.Number("times", 1, 1, 200);
    double every = recipe.Number("every", 0.1, 0.002, 10);
    double rise = recipe.Number("rise", 0, -24, 24);
    double fade = recipe.Number("fade", 1, 0.1, 2);
    double scatter = recipe.Number("scatter", 0, 0, 1);

    Signal signal;
    for (int burst = 0; burst < times; ++burst)
    {
        // The first burst stays at 0, since scatter could move it before the start. Later ones
        // stray by up to half the interval: with every=0.1 and scatter=1 the second starts between
        // 0.05 and 0.15.
        double start = every * (burst + (burst > 0 ? scatter * voice.Random() / 2 : 0));
        // The draws here and for the gain happen even when scatter is 0. Skipping them would
        // change the noise that follows.
        double semitones = rise * burst + 7 * scatter * voice.Random();
        double gain = std::pow(fade, burst) * (1 + scatter * voice.Random() / 2);
        MixInto(signal, voice.Render(semitones), start, gain);
    }
    return signal;
}

} // namespace tov::bake

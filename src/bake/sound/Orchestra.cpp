/*
 * Plays notes into a stereo signal with FluidSynth, without a sound device. Play turns notes into
 * sorted presses and releases, and the Sampler renders the frames between one change and the next.
 * The Sampler is made at the first Play and kept, so instruments stay loaded for later lines. A
 * lock shared by all orchestras covers set-up, instrument loading and tear-down but not rendering,
 * and one Orchestra must not play on two threads at once.
 */
#include "bake/sound/Orchestra.h"

#include "bake/BakeError.h"
#include "bake/sound/Mastering.h"

#include <algorithm>
#include <fluidsynth.h>
#include <mutex>

namespace tov::bake
{

namespace
{

constexpr auto BankFile = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
// SoundFonts keep their drum kits in this bank.
constexpr int PercussionBank = 128;
constexpr double RingSeconds = 2.5;

// The place of an entry is also its MIDI channel. A third value marks percussion.
constexpr Instrument Instruments[] = {
    {"celesta", 8},    {"glockenspiel", 9}, {"musicbox", 10},  {"vibraphone", 11}, {"marimba", 12},
    {"xylophone", 13}, {"accordion", 21},   {"guitar", 24},    {"bass", 32},       {"pizzicato", 45},
    {"harp", 46},      {"tuba", 58},        {"bassoon", 70},   {"clarinet", 71},   {"flute", 73},
    {"panflute", 75},  {"ocarina", 79},     {"banjo", 105},    {"kalimba", 108},   {"steeldrum", 114},
    {"kick", 0, 36},   {"rim", 0, 37},      {"clap", 0, 39},   {"hat", 0, 42},     {"tambourine", 0, 54},
    {"bongo", 0, 60},  {"conga", 0, 63},    {"shaker", 0, 70}, {"clave", 0, 75},   {"woodblock", 0, 76},
    {"chime", 0, 81}};

struct KeyChange
{
    size_t frame;
    // 0 releases the key, and so sorts before a press at the same frame.
    int velocity;
    int key;

    // Compares the members in the order in which they are declared, so that order matters. At
    // frame 100 the release {100, 0, 60} comes before the press {100, 90, 60}; the other way
    // round, a repeated note would be cut off as it starts.
    auto operator<=>(const KeyChange&) const = default;
};

// The sampler's tables and its cache of samples are shared between threads, and not all of that is guarded.
std::mutex SamplerSetUp;

} // namespace

class Orchestra::Sampler
{
public:
    Sampler()
    {
        std::scoped_lock lock(SamplerSetUp);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        // The sound is rendered into memory, so an empty list of audio drivers will do.
        const char* noDrivers[] = {nullptr};
        fluid_audio_driver_register(noDrivers);
        _settings.reset(new_fluid_settings());
        fluid_settings_setnum(_settings.get(), "synth.sample-rate", SampleRate);
        fluid_settings_setint(_settings.get(), "synth.reverb.active", 0);
        fluid_settings_setint(_settings.get(), "synth.chorus.active", 0);
        fluid_settings_setint(_settings.get(), "synth.lock-memory", 0);
        // Unpacking the whole bank takes seconds. Each instrument keeps a channel, so its samples are unpacked once.
        fluid_settings_setint(_settings.get(), "synth.dynamic-sample-loading", 1);
        // FluidSynth wants a multiple of 16: the 31 instruments give (31 / 16 + 1) * 16 = 32
        // channels.
        fluid_settings_setint(_settings.get(), "synth.midi-channels", (std::size(Instruments) / 16 + 1) * 16);
        _synth.reset(new_fluid_synth(_settings.get()));
        // The last 0 leaves the channels without presets; ChannelOf selects one when an instrument
        // is first played.
        _bank = fluid_synth_sfload(_synth.get(), BankFile, 0);
        if (_bank == FLUID_FAILED)
            throw BakeError({BankFile}, "cannot load the instrument bank");
    }

    Signal Play(const Instrument& instrument, const std::vector<KeyChange>& changes)
    {
        int channel = ChannelOf(instrument);
        Signal signal;
        for (const KeyChange& change : changes)
        {
            // A key change affects what is rendered after it, so the frames before it must be
            // rendered first.
            RenderUpTo(signal, change.frame);
            // A press with velocity 0 is a release in MIDI.
            fluid_synth_noteon(_synth.get(), channel, change.key, change.velocity);
        }
        RenderUpTo(signal, signal.size() + FramesIn(RingSeconds));

        // The synth is used again for the next line. Rendering a hundredth of a second into a
        // throwaway signal keeps the end of this line out of that one.
        fluid_synth_all_sounds_off(_synth.get(), channel);
        Signal leftovers;
        RenderUpTo(leftovers, FramesIn(0.01));
        return signal;
    }

private:
    int ChannelOf(const Instrument& instrument)
    {
        // The instrument must be an element of the table itself, as FindInstrument returns it; a
        // copy would give a meaningless channel.
        auto channel = static_cast<int>(&instrument - Instruments);
        if (!_loaded[channel])
        {
            // Selecting a program unpacks its samples into the cache that threads share.
            std::scoped_lock lock(SamplerSetUp);
            int bank = instrument.drumKey > 0 ? PercussionBank : 0;
            fluid_synth_program_select(_synth.get(), channel, _bank, bank, instrument.program);
            _loaded[channel] = true;
        }
        return channel;
    }

    void RenderUpTo(Signal& signal, size_t frame)
    {
        size_t start = signal.size();
        if (frame <= start)
            return;
        signal.resize(frame);
        // Taken after the resize, which may move the frames.
        Frame* target = &signal[start];
        // Both sides go into the same array: left from float 0, right from float 1, each in steps
        // of 2. This needs a Frame to be two floats in a row.
        fluid_synth_write_float(_synth.get(), static_cast<int>(frame - start), target, 0, 2, target, 1, 2);
    }

    // Declared before the synth, which uses the settings: members are destroyed in reverse, so the
    // synth goes first.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> _settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> _synth{nullptr, delete_fluid_synth};
    int _bank = FLUID_FAILED;
    std::array<bool, std::size(Instruments)> _loaded{};
};

const Instrument* FindInstrument(std::string_view name)
{
    const Instrument* found = std::ranges::find(Instruments, name, &Instrument::name);
    return found == std::end(Instruments) ? nullptr : found;
}

Orchestra::Orchestra() = default;

// The sampler is freed by hand so that it happens under the lock, as its samples leave the shared
// cache.
Orchestra::~Orchestra()
{
    std::scoped_lock lock(SamplerSetUp);
    _sampler.reset();
}

Signal Orchestra::Play(const Instrument& instrument, const std::vector<Note>& notes)
{
    std::vector<KeyChange> changes;
    for (const Note& note : notes)
    {
        changes.push_back({FramesIn(note.start), note.velocity, note.key});
        changes.push_back({FramesIn(note.start + note.seconds), 0, note.key});
    }
    std::ranges::sort(changes);
    if (!_sampler)
        _sampler = std::make_unique<Sampler>();
    Signal signal = _sampler->Play(instrument, changes);
    // Hides the cut where rendering stops while something may still ring.
    FadeOut(signal, 1);
    return signal;
}

} // namespace tov::bake

#include "engine/audio/Speaker.h"

#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace tov
{
namespace
{
constexpr int LoopbackRate = 44100;
constexpr std::size_t MostChannels = 64;

// Three periods of 256 frames hold 17 ms at 44.1 kHz, where the library's own three of 1,024 held 70 ms: a tap is
// heard within a frame of the game and that buffer.
constexpr std::string_view OutputSettings = "[general]\nperiod_size = 256\nperiods = 3\n";

// The mixer reads its settings once, from files, when its first device opens. Ours are handed over in memory for that
// opening alone, so that no program that the game starts inherits them; a player who names a file of their own keeps
// it.
class MixerSettings
{
public:
    MixerSettings()
    {
        static bool isRead = false;
        if (std::exchange(isRead, true) || std::getenv("ALSOFT_CONF"))
            return;
        _file = memfd_create("tovaria-audio", MFD_CLOEXEC);
        if (_file >= 0 &&
            write(_file, OutputSettings.data(), OutputSettings.size()) == static_cast<ssize_t>(OutputSettings.size()))
            setenv("ALSOFT_CONF", fmt::format("/proc/self/fd/{}", _file).c_str(), 1);
    }
    MixerSettings(const MixerSettings&) = delete;

    ~MixerSettings()
    {
        if (_file < 0)
            return;
        unsetenv("ALSOFT_CONF");
        close(_file);
    }

private:
    int _file = -1;
};

// Mono effects are laid on both sides at their full level, as the stereo music is: panned to the middle, the mixer
// would take 3 dB or more off them.
std::vector<std::int16_t> BothSides(const Samples& samples)
{
    if (samples.channels == 2)
        return samples.values;
    std::vector<std::int16_t> stereo;
    stereo.reserve(samples.values.size() * 2);
    for (const std::int16_t value : samples.values)
        stereo.insert(stereo.end(), {value, value});
    return stereo;
}
} // namespace

// An open device with its current context.
struct Speaker::Context
{
    Context(ALCdevice* opened, const ALCint* attributes)
        : device(opened), handle(opened ? alcCreateContext(opened, attributes) : nullptr)
    {
        alcMakeContextCurrent(handle);
    }

    ~Context()
    {
        alcMakeContextCurrent(nullptr);
        if (handle)
            alcDestroyContext(handle);
        if (device)
            alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* handle;
};

std::unique_ptr<Speaker> Speaker::OpenDevice()
{
    // Nothing in the game has a place in space, so headphones must not colour it as if it had.
    const MixerSettings settings;
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    auto context = std::make_unique<Context>(alcOpenDevice(nullptr), attributes);
    return std::unique_ptr<Speaker>(context->handle ? new Speaker(std::move(context), false) : nullptr);
}

std::unique_ptr<Speaker> Speaker::OpenLoopback()
{
    const MixerSettings settings;
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 LoopbackRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    auto context = std::make_unique<Context>(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    return std::unique_ptr<Speaker>(context->handle ? new Speaker(std::move(context), true) : nullptr);
}

Speaker::Speaker(std::unique_ptr<Context> context, bool loopback) : _context(std::move(context)), _loopback(loopback) {}

Speaker::~Speaker()
{
    for (const auto& [source, channel] : _channels)
        alDeleteSources(1, &source);
    for (const auto& [sound, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
}

unsigned Speaker::Start(const SoundPtr& sound, const VoiceSettings& settings, double fromSeconds)
{
    FreeWhatHasEnded();
    ALuint source = 0;
    if (_channels.size() < MostChannels)
        alGenSources(1, &source);
    if (source == 0)
        return 0;
    _channels[source] = {sound};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(sound)));
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(fromSeconds));
    Adjust(source, settings);
    alSourcePlay(source);
    return source;
}

void Speaker::Adjust(unsigned channel, const VoiceSettings& settings)
{
    alSourcef(channel, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
    alSourcef(channel, AL_PITCH, settings.Speed());
    alSourcei(channel, AL_LOOPING, settings.loop);
}

void Speaker::Stop(unsigned channel)
{
    alSourceStop(channel);
}

void Speaker::Release(unsigned channel)
{
    alSourcei(channel, AL_LOOPING, AL_FALSE);
    _channels.at(channel).released = true;
}

void Speaker::SetPaused(bool paused)
{
    if (_loopback)
        return;
    if (paused)
        alcDevicePauseSOFT(_context->device);
    else
        alcDeviceResumeSOFT(_context->device);
}

double Speaker::Latency() const
{
    ALCint64SOFT nanoseconds = 0;
    alcGetInteger64vSOFT(_context->device, ALC_DEVICE_LATENCY_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) / 1e9;
}

double Speaker::MixedSeconds(unsigned channel) const
{
    ALfloat seconds = 0;
    alGetSourcef(channel, AL_SEC_OFFSET, &seconds);
    return seconds;
}

std::vector<float> Speaker::Mix(double seconds)
{
    const auto frames = static_cast<int>(seconds * LoopbackRate);
    std::vector<float> samples(frames * 2);
    alcRenderSamplesSOFT(_context->device, samples.data(), frames);
    return samples;
}

void Speaker::FreeWhatHasEnded()
{
    std::erase_if(_channels, [](const auto& entry) {
        ALint state = 0;
        alGetSourcei(entry.first, AL_SOURCE_STATE, &state);
        const bool ended = entry.second.released && state != AL_PLAYING;
        if (ended)
            alDeleteSources(1, &entry.first);
        return ended;
    });
    // A sound that only this map still holds, such as the track of a closed video, cannot be played again.
    std::erase_if(_buffers, [](const auto& entry) {
        const bool orphaned = entry.first.use_count() == 1;
        if (orphaned)
            alDeleteBuffers(1, &entry.second);
        return orphaned;
    });
}

unsigned Speaker::BufferOf(const SoundPtr& sound)
{
    ALuint& buffer = _buffers[sound];
    if (buffer != 0)
        return buffer;
    const Samples samples = sound->Decode();
    const std::vector<std::int16_t> stereo = BothSides(samples);
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * sizeof(std::int16_t)),
                 samples.rate);
    return buffer;
}
} // namespace tov

#include "engine/audio/Speaker.h"

#include <algorithm>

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
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    auto context = std::make_unique<Context>(alcOpenDevice(nullptr), attributes);
    return std::unique_ptr<Speaker>(context->handle ? new Speaker(std::move(context), false) : nullptr);
}

std::unique_ptr<Speaker> Speaker::OpenLoopback()
{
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
    alGenBuffers(1, &buffer);
    alBufferData(buffer, samples.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.values.data(),
                 static_cast<ALsizei>(samples.values.size() * sizeof(std::int16_t)), samples.rate);
    return buffer;
}
} // namespace tov

#pragma once

#include "engine/audio/Voice.h"

#include <map>

namespace tov
{
// The OpenAL mixer: a pool of channels, and the samples that they play.
class Speaker
{
public:
    // Null when it cannot be opened.
    static std::unique_ptr<Speaker> OpenDevice();
    static std::unique_ptr<Speaker> OpenLoopback();
    ~Speaker();

    // 0 when every channel is taken.
    unsigned Start(const SoundPtr& sound, const VoiceSettings& settings, double fromSeconds);
    void Adjust(unsigned channel, const VoiceSettings& settings);
    void Stop(unsigned channel);
    // Gives a channel back. It is used again once what it plays has ended.
    void Release(unsigned channel);

    void SetPaused(bool paused);
    bool IsLoopback() const { return _loopback; }
    // In seconds, as the device reports it.
    double Latency() const;
    std::vector<float> Mix(double seconds);
    // May be asked from any thread: the mixer holds its own locks.
    double MixedSeconds(unsigned channel) const;

private:
    struct Context;
    struct Channel
    {
        SoundPtr sound;
        bool released = false;
    };

    Speaker(std::unique_ptr<Context> context, bool loopback);
    void FreeWhatHasEnded();
    unsigned BufferOf(const SoundPtr& sound);

    std::unique_ptr<Context> _context;
    bool _loopback;
    std::map<unsigned, Channel> _channels;
    std::map<SoundPtr, unsigned> _buffers;
};
} // namespace tov

/*
 * Holds the speaker that voices play through, and the count of plays by name. Without a speaker,
 * pausing does nothing and the times are 0, while listening throws on any output but the loopback.
 */
#include "engine/audio/Audio.h"

#include "core/Log.h"
#include "engine/audio/Speaker.h"

namespace tov
{
Audio::Audio(AudioOutput output)
{
    SetOutput(output);
}

Audio::~Audio() = default;

void Audio::SetOutput(AudioOutput output)
{
    // The old speaker must go before the new one opens: its end clears the current OpenAL context,
    // which would otherwise be the new one's.
    _speaker.reset();
    if (output == AudioOutput::Silent)
        return;
    _speaker = output == AudioOutput::Device ? Speaker::OpenDevice() : Speaker::OpenLoopback();
    if (!_speaker)
        log::Warning("No sound device could be opened: the game will be silent");
}

void Audio::SetPaused(bool paused)
{
    if (_speaker)
        _speaker->SetPaused(paused);
}

int Audio::TimesPlayed(std::string_view name) const
{
    const auto found = _timesPlayed.find(name);
    return found == _timesPlayed.end() ? 0 : found->second;
}

double Audio::OutputLatency() const
{
    return _speaker && !_speaker->IsLoopback() ? _speaker->Latency() : 0;
}

double Audio::MixedSeconds(unsigned channel) const
{
    return _speaker ? _speaker->MixedSeconds(channel) : 0;
}

std::vector<float> Audio::Listen(double seconds)
{
    if (!_speaker || !_speaker->IsLoopback())
        throw std::logic_error("Only the loopback output can be listened to");
    return _speaker->Mix(seconds);
}
} // namespace tov

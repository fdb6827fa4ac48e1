#include "engine/audio/Voice.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Speaker.h"

#include <cmath>

namespace tov
{
namespace
{
// The game's time runs up to a frame ahead of the sound card's, so a sound this near its end is left to finish.
constexpr double RingOutSeconds = 0.05;
} // namespace

Voice::Voice(SoundPtr sound, const VoiceSettings& settings, double fromSeconds)
    : _sound(std::move(sound)), _settings(settings), _position(fromSeconds)
{
    Audio& audio = Audio::Get();
    ++audio._timesPlayed[_sound->Name()];
    if (audio._speaker && !IsOver())
        _channel = audio._speaker->Start(_sound, settings, fromSeconds);
    if (_channel == 0)
        return;
    _speaker = audio._speaker;
    audio.Started.Raise(*_sound, _channel);
}

Voice::~Voice()
{
    const auto speaker = _speaker.lock();
    if (!speaker)
        return;
    if (_settings.loop || _position < _sound->Length() - RingOutSeconds)
        speaker->Stop(_channel);
    speaker->Release(_channel);
}

void Voice::Advance(double seconds, const VoiceSettings& settings)
{
    if (const auto speaker = _speaker.lock(); speaker && settings != _settings)
        speaker->Adjust(_channel, settings);
    _settings = settings;
    _position += seconds * settings.Speed();
    if (settings.loop)
        _position = std::fmod(_position, _sound->Length());
}
} // namespace tov

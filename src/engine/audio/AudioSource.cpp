/*
 * Turns calls to play, pause and stop into voices: one for the source's own sound and a list for
 * the one-shots. Pausing destroys the voice and keeps only its position. Each late update hands
 * the voices the real time passed and the current settings, then drops those that are over.
 */
#include "engine/audio/AudioSource.h"

namespace tov
{
AudioSource::OneShot::OneShot(SoundPtr sound, const VoiceSettings& settings, float scale)
    : voice(std::move(sound), settings), volumeScale(scale)
{
}

void AudioSource::Play()
{
    _voice.reset();
    _pausedAt.reset();
    if (_sound && CanPlay())
        _voice.emplace(_sound, VoiceSettings{_volume, _pitch, _loop});
}

void AudioSource::Play(SoundPtr sound)
{
    _sound = std::move(sound);
    Play();
}

void AudioSource::PlayOnce(SoundPtr sound, float volumeScale)
{
    // Built in place, as a Voice can be neither copied nor moved.
    if (sound && CanPlay())
        _oneShots.emplace_back(std::move(sound), VoiceSettings{_volume * volumeScale, _pitch}, volumeScale);
}

void AudioSource::Stop()
{
    _voice.reset();
    _pausedAt.reset();
    _oneShots.clear();
}

void AudioSource::Pause()
{
    // A second Pause finds no voice and leaves the kept position alone.
    if (_voice)
        _pausedAt = _voice->Position();
    _voice.reset();
}

void AudioSource::Resume()
{
    // The position is taken even if nothing can play now, so a refused Resume ends the pause too.
    const std::optional<double> from = std::exchange(_pausedAt, std::nullopt);
    if (from && _sound && CanPlay())
        _voice.emplace(_sound, VoiceSettings{_volume, _pitch, _loop}, *from);
}

void AudioSource::OnEnable()
{
    if (_playOnEnable)
        Play();
}

void AudioSource::OnLateUpdate()
{
    if (_voice)
        _voice->Advance(Time::RealDelta(), {_volume, _pitch, _loop});
    if (_voice && _voice->IsOver())
        _voice.reset();

    for (OneShot& shot : _oneShots)
        shot.voice.Advance(Time::RealDelta(), {_volume * shot.volumeScale, _pitch});
    _oneShots.remove_if([](const OneShot& shot) { return shot.voice.IsOver(); });
}

// Not IsLive: a sibling may ask from its OnCreate, before this one is enabled.
bool AudioSource::CanPlay() const
{
    return IsEnabled() && GetObject().IsActiveInTree();
}
} // namespace tov

#pragma once

#include "engine/audio/Voice.h"
#include "engine/scene/Component.h"

#include <list>
#include <optional>

namespace tov
{
// Plays one sound of its own, and any number of one-shots layered over it. Sounds run in real time, whatever the time
// scale, and stop when the source is disabled. A hidden source plays nothing, nor does a null sound.
class AudioSource : public Component
{
public:
    // Starts `_sound` from its beginning.
    void Play();
    void Play(SoundPtr sound);
    // Plays a sound once, at a share of the source's volume, without stopping anything.
    void PlayOnce(SoundPtr sound, float volumeScale = 1);
    // The one-shots too.
    void Stop();
    // Holds its own sound where it is, for Resume to go on from there; one-shots play on.
    void Pause();
    void Resume();
    bool IsPaused() const { return _pausedAt.has_value(); }

    // Its own sound or any one-shot.
    bool IsPlaying() const { return _voice || !_oneShots.empty(); }
    // Seconds into its own sound; 0 when that is not playing.
    float Position() const { return _voice ? static_cast<float>(_voice->Position()) : 0; }

    SoundPtr _sound;
    // These three may change while it plays. Pitch changes speed too.
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnLateUpdate() override;

private:
    struct OneShot
    {
        Voice voice;
        float volumeScale;

        OneShot(SoundPtr sound, const VoiceSettings& settings, float scale);
    };

    bool CanPlay() const;

    std::optional<Voice> _voice;
    // Seconds into its own sound, while that is paused.
    std::optional<double> _pausedAt;
    std::list<OneShot> _oneShots;
};
} // namespace tov

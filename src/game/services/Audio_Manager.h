#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/AudioSource.h"
#include "game/services/Singleton.h"

namespace tov
{
// The game's one sound service. Its libraries are the content's sounds: an effect's id is its name under "sfx/", a
// track's its name under "music/". An unknown id plays nothing, with a warning.
class Audio_Manager : public Current<Audio_Manager>
{
public:
    static constexpr const char* MasterVolumeKey = "Master_Volume";
    static constexpr const char* SoundsVolumeKey = "Sounds_Volume";

    static SoundPtr Effect(std::string_view id);

    void PlaySoundEffect(SoundPtr clip, float volume = 1, float pitch = 1);
    void PlaySoundEffectFromLibrary(std::string_view id) { PlaySoundEffect(Effect(id)); }
    // Starts that id's own source, which fades up from the start volume.
    void PlaySoundEffectFromLibrary(const std::string& id, bool loop, float startVolume);
    void StopPlayingLoopSoundEffect(const std::string& id, bool destroy);
    void SetLoopSoundEffectSourceVolume(const std::string& id, float volume);

    void PlayClip(SoundPtr clip);
    void PlayFromLibrary(const std::string& clipId);
    void PlayFromIslandLibrary(bool loop);
    void NextMusicFromIslandLibrary(bool loop);
    void SetMusicPitch(float pitch) { _source->_pitch = pitch; }
    // For as long as something else has the floor. The stored volume stays.
    void SetMusicMuted(bool muted);
    // Fades the music out and holds it where it is, for ResumeMusic to fade it back in from there.
    void HoldMusic(float fadeSeconds);
    void ResumeMusic(float fadeSeconds);

    // The master volume is the music's. Both are stored.
    void SetMasterVolume(float volume);
    void SetSoundEffectsVolume(float volume);
    float SoundEffectsVolume() const { return _sourceSoundEffect->_volume; }
    void KillAllSound();

    Event<float> OnSetEffectVolume;

    Ref<AudioSource> _source;
    Ref<AudioSource> _sourceSoundEffect;
    std::vector<std::string> _islandMusicLibrary;

private:
    struct LoopEffect
    {
        Ref<AudioSource> source;
        Tween fade;
        bool isStopping = false;
    };

    void OnCreate() override;
    void OnUpdate() override;

    float MusicVolume() const;

    int _currentPlayedIslandMusicIndex = 0;
    Tween _musicFade;
    bool _isPlayingMusic = false;
    std::map<std::string, LoopEffect> _loopSoundEffects;
};

// Plays an effect of the library, if there is an audio service.
void PlaySound(std::string_view id, float volume = 1, float pitch = 1);

// Lets animation events and widget events play effects.
class Audio_Linker : public Component
{
public:
    void PlaySoundEffect(SoundPtr clip) { Audio_Manager::Instance()->PlaySoundEffect(std::move(clip)); }
    void PlaySoundEffectFromLibrary(std::string_view id) { PlaySound(id); }
};
} // namespace tov

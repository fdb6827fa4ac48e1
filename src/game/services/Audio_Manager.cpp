/*
 * Plays music through one source, and effects through a short-lived source for each play or a
 * lasting one for each looping id. The volumes are loaded from the preferences at creation and
 * stored again by their setters; the volume of the effects source is the level that the other
 * effect sources take over. OnUpdate starts the next island track when one that does not loop has
 * ended, and relies on _isPlayingMusic to tell that from silence that was asked for.
 */
#include "game/services/Audio_Manager.h"

#include "engine/animation/Tweens.h"
#include "engine/assets/Assets.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
SoundPtr Find(std::string_view folder, std::string_view id)
{
    SoundPtr sound = Assets::Get().Sound(fmt::format("{}/{}", folder, id));
    if (!sound)
        log::Warning("There is no sound named {}/{}", folder, id);
    return sound;
}
} // namespace

void PlaySound(std::string_view id, float volume, float pitch)
{
    if (const Ref<Audio_Manager> audio = Audio_Manager::Instance())
        audio->PlaySoundEffect(Audio_Manager::Effect(id), volume, pitch);
}

SoundPtr Audio_Manager::Effect(std::string_view id)
{
    return Find("sfx", id);
}

void Audio_Manager::OnCreate()
{
    if (Instance())
        Instance()->GetObject().DestroyNow();
    BecomeInstance();
    SetMasterVolume(platform::Prefs().GetFloat(MasterVolumeKey, 1));
    SetSoundEffectsVolume(platform::Prefs().GetFloat(SoundsVolumeKey, 1));
}

void Audio_Manager::OnUpdate()
{
    // A held track is paused, not playing, so without the pause test it would count as ended.
    if (_isPlayingMusic && !_source->IsPlaying() && !_source->IsPaused() && !_source->_loop)
        NextMusicFromIslandLibrary(false);
}

void Audio_Manager::PlaySoundEffect(SoundPtr clip, float volume, float pitch)
{
    if (!clip)
        return;
    // A source for each play lets effects overlap, each with its own pitch.
    auto& source = _sourceSoundEffect->GetObject().AddChild("Instantiated Audio Source").Add<AudioSource>();
    source._volume = SoundEffectsVolume();
    // The pitch also sets how long the object lives: a clip of 2 seconds gets 4 at pitch 0.5, but
    // still 2 at pitch 2. The lower bound of 0.1 keeps the divisor above zero.
    source._pitch = pitch;
    // A lower pitch takes longer.
    source.GetObject().Destroy(clip->Length() / std::clamp(pitch, 0.1f, 1.f));
    source.PlayOnce(std::move(clip), volume);
}

void Audio_Manager::PlaySoundEffectFromLibrary(const std::string& id, bool loop, float startVolume)
{
    LoopEffect& effect = _loopSoundEffects[id];
    if (!effect.source)
    {
        effect.source = GetObject().AddChild("LoopSoundEffectSource_" + id).Add<AudioSource>();
        effect.source->_sound = Effect(id);
        effect.source->_loop = loop;
    }
    AudioSource& source = *effect.source;
    // A source that plays and is not fading out is left alone. One that is being stopped goes on
    // from its present volume, and only its fade is turned round.
    if (!std::exchange(effect.isStopping, false) && source.IsPlaying())
        return;
    if (!source.IsPlaying())
    {
        source._volume = std::min(startVolume, SoundEffectsVolume());
        source.Play();
    }
    effect.fade.Kill();
    effect.fade = tween::Field(source, source._volume, SoundEffectsVolume(), 0.2f);
}

void Audio_Manager::StopPlayingLoopSoundEffect(const std::string& id, bool destroy)
{
    const auto entry = _loopSoundEffects.find(id);
    if (entry == _loopSoundEffects.end())
        return;
    LoopEffect& effect = entry->second;
    AudioSource& source = *effect.source;
    effect.isStopping = true;
    effect.fade.Kill();
    // The callback holds the source and not the map entry, because with destroy the entry is
    // erased below. A later start of the same id then builds a new source.
    effect.fade = tween::Field(source, source._volume, 0, 0.25f).OnComplete([&source, destroy] {
        source.Stop();
        if (destroy)
            source.GetObject().Destroy();
    });
    if (destroy)
        _loopSoundEffects.erase(entry);
}

void Audio_Manager::SetLoopSoundEffectSourceVolume(const std::string& id, float volume)
{
    if (const auto entry = _loopSoundEffects.find(id); entry != _loopSoundEffects.end())
        entry->second.source->_volume = std::min(volume, SoundEffectsVolume());
}

void Audio_Manager::PlayClip(SoundPtr clip)
{
    _source->Stop();
    // A null clip, as from an unknown id, clears the flag, so OnUpdate does not go looking for a
    // next track.
    _isPlayingMusic = clip != nullptr;
    _source->Play(std::move(clip));
}

void Audio_Manager::PlayFromLibrary(const std::string& clipId)
{
    _source->_loop = true;
    PlayClip(Find("music", clipId));
}

void Audio_Manager::PlayFromIslandLibrary(bool loop)
{
    if (_islandMusicLibrary.empty())
        return;
    _source->_loop = loop;
    const SoundPtr track = Find("music", _islandMusicLibrary[_currentPlayedIslandMusicIndex]);
    // The track that is already playing is not restarted; only its loop setting changes.
    if (!_isPlayingMusic || _source->_sound != track || !_source->IsPlaying())
        PlayClip(track);
}

void Audio_Manager::NextMusicFromIslandLibrary(bool loop)
{
    _currentPlayedIslandMusicIndex =
        Wrap(_currentPlayedIslandMusicIndex + 1, static_cast<int>(_islandMusicLibrary.size()));
    PlayFromIslandLibrary(loop);
}

void Audio_Manager::SetMusicMuted(bool muted)
{
    _source->_volume = muted ? 0 : platform::Prefs().GetFloat(MasterVolumeKey, 1);
}

float Audio_Manager::MusicVolume() const
{
    return platform::Prefs().GetFloat(MasterVolumeKey, 1);
}

void Audio_Manager::HoldMusic(float fadeSeconds)
{
    _musicFade.Kill();
    if (!_source->IsPlaying())
        return;
    AudioSource& source = *_source;
    // The pause comes only when the fade ends. If ResumeMusic kills the fade before that, the
    // source is still playing and fades back up from the volume it had reached.
    _musicFade = tween::Field(source, source._volume, 0, fadeSeconds).OnComplete([&source] { source.Pause(); });
}

void Audio_Manager::ResumeMusic(float fadeSeconds)
{
    _musicFade.Kill();
    AudioSource& source = *_source;
    // Music that was never held, or never began, starts afresh.
    if (!source.IsPaused() && !source.IsPlaying())
        return PlayFromIslandLibrary(true);
    source.Resume();
    _musicFade = tween::Field(source, source._volume, MusicVolume(), fadeSeconds);
}

void Audio_Manager::SetMasterVolume(float volume)
{
    // A fade still running would overwrite the new volume.
    _musicFade.Kill();
    _source->_volume = volume;
    platform::Prefs().SetFloat(MasterVolumeKey, volume);
}

void Audio_Manager::SetSoundEffectsVolume(float volume)
{
    _sourceSoundEffect->_volume = volume;
    for (const auto& [id, effect] : _loopSoundEffects)
    {
        // Running fades are finished first, since they would go on changing the volume set here.
        effect.fade.Complete();
        effect.source->_volume = volume;
    }
    platform::Prefs().SetFloat(SoundsVolumeKey, volume);
    OnSetEffectVolume.Raise(volume);
}

void Audio_Manager::KillAllSound()
{
    // Both flags must drop before the sources stop, or OnUpdate would take the silenced music for
    // an ended track and start the next.
    _source->_loop = _isPlayingMusic = false;
    const std::vector<AudioSource*> sources = World::Get().FindAll<AudioSource>();
    log::Info("AUDIO {}", sources.size());
    for (AudioSource* source : sources)
    {
        log::Info("AUDIO {} {}", source->GetObject().Name(), source->Life().slot);
        source->Stop();
    }
}
} // namespace tov

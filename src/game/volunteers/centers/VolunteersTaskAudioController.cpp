/*
 * Plays a scene's effects through one audio source, each at a loudness fixed by its id. Library
 * turns ids into id and clip pairs, and Play looks an id up among the pairs in _audioClips.
 * OnCreate supplies the source, which setting the volume, stopping and playing all rely on.
 */
#include "game/volunteers/centers/VolunteersTaskAudioController.h"

#include "engine/audio/AudioSource.h"
#include "game/services/Audio_Manager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
// How loud each sound plays, against the others.
float ScaleOf(VolunteersTaskAudioController::ISoundID id)
{
    using enum VolunteersTaskAudioController::ISoundID;
    switch (id)
    {
    case Sparkling:
    case Brush: return 0.2f;
    case Water: return 0.8f;
    case TurnPage: return 0.6f;
    case Plop:
    case Spell: return 0.5f;
    case BrushImpactFloor: return 0.9f;
    case Land: return 1.25f;
    default: return 1;
    }
}
} // namespace

std::vector<VolunteersTaskAudioController::LibraryEntry> VolunteersTaskAudioController::Library(
    std::initializer_list<ISoundID> ids)
{
    std::vector<LibraryEntry> library;
    for (const ISoundID id : ids)
        library.push_back({id, Audio_Manager::Effect(EnumName(id))});
    return library;
}

void VolunteersTaskAudioController::OnCreate()
{
    if (!_audioSource)
        _audioSource = GetObject().GetOrAdd<AudioSource>();
    // The saved volume applies at once, or 1 when none is saved; later changes arrive through the
    // event.
    SetVolume(platform::Prefs().GetFloat(Audio_Manager::SoundsVolumeKey, 1));
    if (const Ref<Audio_Manager> audio = Audio_Manager::Instance())
        audio->OnSetEffectVolume.Add(*this, &VolunteersTaskAudioController::SetVolume);
}

void VolunteersTaskAudioController::SetVolume(float volume)
{
    _audioSource->_volume = volume;
}

void VolunteersTaskAudioController::StopAnySound()
{
    _audioSource->Stop();
}

void VolunteersTaskAudioController::Play(ISoundID id)
{
    const auto entry = std::ranges::find(_audioClips, id, &LibraryEntry::ClipId);
    // An id without an entry or a clip stays silent, so a scene needs to list only the sounds it
    // uses.
    if (entry != _audioClips.end() && entry->Clip)
        _audioSource->PlayOnce(entry->Clip, ScaleOf(id));
}
} // namespace tov

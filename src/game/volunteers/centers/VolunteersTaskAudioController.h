/*
 * Declares a component that maps sound ids to clips and plays them on one audio source. An
 * animation event calls a method for its sound, that method passes the id to Play, and Play finds
 * the clip in the component's own list. The list has to be filled before a sound can be heard.
 */
#pragma once

#include "core/Enum.h"
#include "engine/audio/Sound.h"
#include "engine/scene/Component.h"

namespace tov
{
class AudioSource;

// The sounds of a task's scene on the island, which its animation plays at chosen moments, at the player's effects
// volume. Quick ones overlap rather than cut each other.
class VolunteersTaskAudioController : public Component
{
public:
    // Library asks for each effect by the enumerator's name, so renaming one here changes which
    // effect is looked up.
    enum class ISoundID
    {
        Sparkling,
        Shine,
        Hammer1,
        Hammer2,
        Poof,
        Glow,
        Water,
        TurnPage,
        Writing,
        Plop,
        SoftImpact,
        Spell,
        Brush,
        BrushImpactFloor,
        Meow,
        DoorOpens,
        DoorCloses,
        Land,
        Bark,
        CatEating,
        DogEating,
        BookCloseOpen,
        PlasticShakes,
        Bubble,
        Wink,
        Prune1,
        Prune2,
        Harp
    };
    // Gives Boost.Describe the names of the enumerators. It does not follow the enum by itself: a
    // new id has to be added here too.
    BOOST_DESCRIBE_NESTED_ENUM(ISoundID, Sparkling, Shine, Hammer1, Hammer2, Poof, Glow, Water, TurnPage, Writing, Plop,
                               SoftImpact, Spell, Brush, BrushImpactFloor, Meow, DoorOpens, DoorCloses, Land, Bark,
                               CatEating, DogEating, BookCloseOpen, PlasticShakes, Bubble, Wink, Prune1, Prune2, Harp)

    struct LibraryEntry
    {
        ISoundID ClipId;
        // May be null, in which case Play does nothing for this id.
        SoundPtr Clip;
    };

    // The effects of these ids, from the sound library.
    static std::vector<LibraryEntry> Library(std::initializer_list<ISoundID> ids);

    void SetVolume(float volume);
    void StopAnySound();
    // If an id is listed twice, the first entry is the one played.
    void Play(ISoundID id);

    // One method without parameters for each id except Shine and Glow, which can be played only
    // through Play.
    void PlaySparklingSound() { Play(ISoundID::Sparkling); }
    void PlayWaterSound() { Play(ISoundID::Water); }
    void PlayTurnPageSound() { Play(ISoundID::TurnPage); }
    void PlayHammer1Sound() { Play(ISoundID::Hammer1); }
    void PlayHammer2Sound() { Play(ISoundID::Hammer2); }
    void PlayPoofSound() { Play(ISoundID::Poof); }
    void PlayWritingSound() { Play(ISoundID::Writing); }
    void PlayPlopSound() { Play(ISoundID::Plop); }
    void PlaySoftImpactSound() { Play(ISoundID::SoftImpact); }
    void PlaySpellSound() { Play(ISoundID::Spell); }
    void PlayBrushSound() { Play(ISoundID::Brush); }
    void PlayBrushImpactFloorSound() { Play(ISoundID::BrushImpactFloor); }
    void PlayMeowSound() { Play(ISoundID::Meow); }
    void PlayDoorOpensSound() { Play(ISoundID::DoorOpens); }
    void PlayDoorClosesSound() { Play(ISoundID::DoorCloses); }
    void PlayLandSound() { Play(ISoundID::Land); }
    void PlayBarkSound() { Play(ISoundID::Bark); }
    void PlayCatEatingSound() { Play(ISoundID::CatEating); }
    void PlayDogEatingSound() { Play(ISoundID::DogEating); }
    void PlayBookCloseOpenSound() { Play(ISoundID::BookCloseOpen); }
    void PlayPlasticShakesSound() { Play(ISoundID::PlasticShakes); }
    void PlayBubbleSound() { Play(ISoundID::Bubble); }
    void PlayWinkSound() { Play(ISoundID::Wink); }
    void PlayPrune1Sound() { Play(ISoundID::Prune1); }
    void PlayPrune2Sound() { Play(ISoundID::Prune2); }
    void PlayHarpSound() { Play(ISoundID::Harp); }

    // OnCreate fills this only when it is still empty, so a source set earlier is kept.
    Ref<AudioSource> _audioSource;
    // Library builds a list of this kind but does not store it; whoever sets up the component
    // assigns it.
    std::vector<LibraryEntry> _audioClips;

private:
    void OnCreate() override;
};
} // namespace tov

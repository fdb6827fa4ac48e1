#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// One 3D seed that fades in, flies to its target, bursts, and destroys itself.
class AnimationSeed3D : public Component
{
public:
    void PlaySeedAnimation(Vec3 target);

    // Half a second after it arrives.
    Event<> OnComplete;

    // It starts at the target minus this, give or take the scatter on each axis.
    Vec3 _offsetPosition{0, -3, 0};
    float _randomMinPos = -1;
    float _randomMaxPos = 1;
    float _moveSpeed = 5;

private:
    Routine Fly(Vec3 target);
    void FadeTo(float opacity, float seconds);

    float _opacity = 0;
};

// Sends handfuls of seeds into a point of the island.
class SeedsAnimationManager : public Current<SeedsAnimationManager>
{
public:
    // As many as the last counted call asked for.
    void InstantiateSeedsAndPlayAnimation(const Object& target)
    {
        InstantiateSeedsAndPlayAnimation(target, _numberOfSeeds, {}, {});
    }
    // The callbacks belong to the seeds created first and last, either of which may arrive first. Make them with Bind.
    void InstantiateSeedsAndPlayAnimation(const Object& target, int numberOfSeeds,
                                          std::function<void()> firstSeedCallback,
                                          std::function<void()> lastSeedCallback);

    int _numberOfSeeds = 5;

private:
    void OnCreate() override;
};

// Makes a click on the 3D button of its object send seeds into it.
class ButtonSeedRegister : public Component
{
public:
    void SetPositionSeedOnManager()
    {
        SeedsAnimationManager::Instance()->InstantiateSeedsAndPlayAnimation(GetObject());
    }

private:
    void OnStart() override;
};

// Switches the orb scene's particles between those of common and of rare loot.
class RareLootParticules : public Component
{
public:
    void ActiveRareLootParticles() { _rareLootParticles->SetActive(true); }
    void DesactiveRareLootParticles() { _rareLootParticles->SetActive(false); }
    void ActiveRareParticlesFollow() { Follow(true); }
    void DesactiveRareParticlesFollow() { Follow(false); }

    Ref<Object> _rareLootParticles;
    Ref<Object> _rareFollowParticles;
    Ref<Object> _followParticles;

private:
    void Follow(bool isRare)
    {
        _rareFollowParticles->SetActive(isRare);
        _followParticles->SetActive(!isRare);
    }
};
} // namespace tov

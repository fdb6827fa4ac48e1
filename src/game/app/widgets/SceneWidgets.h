#pragma once

#include "engine/ui/controls/Button.h"

// Small components that give a scene's objects a behaviour without further code.
namespace tov
{
class Animator;
class Image;
class ParticleEmitter;

// Raises its event each time it is enabled.
class EnableHandler : public Component
{
public:
    Event<> _onActivated;

private:
    void OnEnable() override { _onActivated.Raise(); }
};

// Raises its event when a collider with the tag enters the trigger on its object.
class ContactTriggerHandler : public Component
{
public:
    std::string _tag;
    Event<> _onContactEnter;

private:
    void OnCreate() override;
};

// A switch that shows one of two images.
class SwitchToggleUI : public Component
{
public:
    void Show(bool on);
    void ButtonON() { Show(true); }
    void ButtonOFF() { Show(false); }

    Ref<Image> _OnImg;
    Ref<Image> _OffImg;
};

// Writes the game's version on its label.
class TextVersionApp : public Component
{
    void OnStart() override;
};

// Plays a state of the animator on its object.
class AnimatorController : public Component
{
public:
    void PlayAnim(std::string_view nameAnim);

    // Taken when it starts, or on the first play before that.
    Ref<Animator> animator;

private:
    void OnStart() override { TakeAnimator(); }
    void TakeAnimator();
};

// Plays one state on several animators at once. An empty slot, or one whose animator has gone, is passed over.
class StateChangeAnim : public Component
{
public:
    void ChangeAnimByAnimator(std::string_view animName);

    std::vector<Ref<Animator>> animators;
};

// What an animation's events call: particle effects by index, and one event for code.
class AnimationEventHandler : public Component
{
public:
    void PlayPS(int index);
    void StopPS(int index);
    void TriggerDelegate() { OnAnimationEventTriggered.Raise(); }

    Event<> OnAnimationEventTriggered;
    std::vector<Ref<ParticleEmitter>> _animationParticleSystems;

private:
    Ref<ParticleEmitter> At(int index) const;
};

// Starts or stops particles together with the animator's state "anim_Play" or "anim_Stop".
class UIAnimationWithParticules : public Component
{
public:
    void PlayUIAnimationAndParticules();
    void StopUIAnimationAndParticules();

    std::vector<Ref<ParticleEmitter>> _particles;
    Ref<Animator> _animator;
};

// The button that opens a game's how-to-play slides; it clicks as any other.
class Tutorial_Button : public Button
{
};

// Makes the button on its object open the shop on the seeds.
class UIOpenShopButton : public Component
{
    void OnStart() override;
};
} // namespace tov

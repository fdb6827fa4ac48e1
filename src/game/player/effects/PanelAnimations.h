#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

// The ways in which panels come and go.
namespace tov
{
class Animator;
class Group;

// Plays the usual states of an animator, if there is one.
class AnimatorGeneric : public Component
{
public:
    void PlayNextAnimation() { Play("next"); }
    void PlayBackAnimation() { Play("back"); }
    void PlayAppearAnimation() { Play("appear"); }
    void PlayDisappearAnimation() { Play("disappear"); }

    // That of its own object unless set.
    Ref<Animator> _animator;

private:
    void OnStart() override;
    void Play(std::string_view state);
};

// Grows its object in, and shrinks it out, with a fade.
class PopAnimationUI : public Component
{
public:
    void ShowPopUp();
    void HidePopUp();

    Vec3 _startScale{0};
    Vec3 _targetScale{1};
    Vec3 _targetScaleEnd{0};
    float _duration = 0.3f;
    float _delay = 0;
    Ease _easeType = Ease::OutQuad;
    Ease _easeTypeOut = Ease::OutQuad;
    Ref<Group> _canvasGroup;
    // What is activated for the showing, and deactivated after the hiding.
    Ref<Object> _objectParents;

private:
    Tween _scale;
    Tween _fade;
};

// Slides a panel from where it was built to its parent's centre whenever this object is shown.
class PopSlideAnimation : public Component
{
public:
    void ShowPopup();
    // Ends by deactivating this object.
    void HidePopup();

    float slideDuration = 0.5f;
    Ease slideEaseType = Ease::OutQuad;
    Ref<Object> popupTransform;
    // Local positions, set at creation.
    Vec3 startPosition;
    Vec3 targetPosition;
    Event<> OnPopupShowed;
    Event<> OnPopupHided;

private:
    void OnCreate() override;
    void OnEnable() override { ShowPopup(); }
    void OnDisable() override;
    Tween SlideTo(Vec3 position);

    Tween _slide;
};

// Moves its object from where it was enabled to a target or by an offset, and back, in world space.
class MoveFromTo : public Component
{
public:
    void StartMove(bool comingBack);
    void WaitUntilToMove(std::function<bool()> predicate, bool comingBack);

    Event<> OnComplete;
    Ref<Object> _targetPos;
    Vec3 _offsetPos;
    bool _useTarget = false;
    float _duration = 0.5f;
    bool _snapping = false;
    Ease _ease = Ease::OutQuad;

private:
    void OnEnable() override { _startPos = GetObject().Position(); }
    Routine MoveWhen(std::function<bool()> predicate, bool comingBack);

    Vec3 _startPos;
    // A new move takes over from the last one.
    Tween _move;
};
} // namespace tov

/*
 * Four independent ways to bring panels in and out: animator states, a scale with a fade, a slide,
 * and a move in world space. The tweened ones keep their tween and kill it before starting
 * another, so a change of direction midway leaves one movement in charge.
 */
#include "game/player/effects/PanelAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Group.h"

namespace tov
{
void AnimatorGeneric::OnStart()
{
    if (!_animator)
        _animator = GetObject().Get<Animator>();
}

void AnimatorGeneric::Play(std::string_view state)
{
    if (_animator)
        _animator->Play(state);
}

void PopAnimationUI::ShowPopUp()
{
    _objectParents->SetActive(true);
    // Also stops a hide under way, whose fade would otherwise deactivate the parent just shown.
    _scale.Kill();
    _fade.Kill();
    _fade = tween::Fade(*_canvasGroup, 1, _duration / 2).From(0);
    _scale = tween::Scale(GetObject(), _targetScale, _duration).From(_startScale).SetDelay(_delay).SetEase(_easeType);
}

void PopAnimationUI::HidePopUp()
{
    _scale.Kill();
    _fade.Kill();
    _scale = tween::Scale(GetObject(), _targetScaleEnd, _duration / 2).From(_targetScale).SetEase(_easeTypeOut);
    // Waits a quarter of the duration and fades for another, so it ends together with the
    // shrinking: with 0.3 s, both are done at 0.15 s.
    _fade = tween::Fade(*_canvasGroup, 0, _duration / 4).From(1).SetDelay(_duration / 4);
    _fade.OnComplete(*this, [this] { _objectParents->SetActive(false); });
}

void PopSlideAnimation::OnCreate()
{
    startPosition = popupTransform->LocalPosition();
    targetPosition = Vec3(0);
}

void PopSlideAnimation::OnDisable()
{
    _slide.Kill();
    // Back to the start, so that the next showing slides in again even if this one was cut short.
    if (popupTransform)
        popupTransform->SetLocalPosition(startPosition);
}

void PopSlideAnimation::ShowPopup()
{
    // Activating a hidden object runs OnEnable, which calls ShowPopup itself. The slide begun
    // there is killed by the one below, so OnPopupShowed comes once.
    GetObject().SetActive(true);
    SlideTo(targetPosition).OnComplete(*this, [this] { OnPopupShowed.Raise(); });
}

void PopSlideAnimation::HidePopup()
{
    SlideTo(startPosition).OnComplete(*this, [this] {
        // Deactivation runs OnDisable first, so listeners of OnPopupHided find the panel already
        // back at its start.
        GetObject().SetActive(false);
        OnPopupHided.Raise();
    });
}

Tween PopSlideAnimation::SlideTo(Vec3 position)
{
    _slide.Kill();
    _slide = tween::MoveLocal(*popupTransform, position, slideDuration).SetEase(slideEaseType);
    return _slide;
}

void MoveFromTo::StartMove(bool comingBack)
{
    // The target's position is read once, here; if it moves later, the object still goes to the
    // old place.
    const Vec3 end = _useTarget ? _targetPos->Position() : _startPos + _offsetPos;
    _move.Kill();
    _move = tween::Move(GetObject(), comingBack ? _startPos : end, _duration)
                .SetSnapping(_snapping)
                .SetEase(_ease)
                .OnComplete(*this, [this] { OnComplete.Raise(); });
}

void MoveFromTo::WaitUntilToMove(std::function<bool()> predicate, bool comingBack)
{
    Start(MoveWhen(std::move(predicate), comingBack));
}

Routine MoveFromTo::MoveWhen(std::function<bool()> predicate, bool comingBack)
{
    // The direction is fixed at the call, but the end point is worked out when the condition comes
    // true.
    co_await Until(predicate);
    StartMove(comingBack);
}
} // namespace tov

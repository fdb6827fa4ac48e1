#pragma once

#include "engine/animation/Tween.h"
#include "game/kit/Kit.h"

namespace tov
{
// A side panel that gets out of the way while the player is busy with an impact building, for 7.5 seconds at most.
class PannelButtonsController : public Component
{
public:
    // Adds the blocker to the panel, and says which way it leaves.
    void SetUp(kit::Box panel, Vec2 moveOffset);
    virtual bool AllowToDisplay() const;
    Task<> ActivateAnimateContent();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void SlideTo(Vec2 position, float seconds, Ease ease, float opacity);

    Ref<Object> _clickBlocker;
    Vec2 _moveOffset;
    Vec2 _startPos;
    Tween _tweenFade;
    Tween _tweenAnchorPos;

private:
    bool _isWaiting = false;
    float _elapsedTime = 0;
};
} // namespace tov

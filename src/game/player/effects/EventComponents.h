#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/VisibilityWatcher.h"

// Components that turn what happens to their object into events.
namespace tov
{
struct OrbLoot;

using OnInitDoneForOrb = Event<>;
using OnOrbClicked = Event<>;
using OnOrbCountUpdate = Event<int>;
using OnOrbLootSelectedUpdate = Event<const OrbLoot&>;

// Tells when it is disabled.
class DisabledEvent : public Component
{
public:
    Event<> EDisabled;

private:
    void OnDisable() override { EDisabled.Raise(); }
};

// Tells of its destruction those who began to listen after its creation.
class DestroyedEventUtility : public Component
{
public:
    Event<> DestroyedEvent;

private:
    void OnCreate() override { DestroyedEvent.Clear(); }
    void OnDestroy() override { DestroyedEvent.Raise(); }
};

// Tells when its object comes into some camera's view, and when it has left them all.
class OnVisibilityEvent : public VisibilityWatcher
{
public:
    Event<>& OnBecameVisibile = BecameVisible;
    Event<>& OnBecameInvisibile = BecameInvisible;
};

// The two ends of a drawer, whose owner does the moving: opening only ends the move that it recorded.
class Slide : public Component
{
public:
    void OpenSlider() { _currentTween.Kill(); }

    Vec2 _closed{0.73f, 1.73f};
    Vec2 _open{0.125f, 1.125f};
    Tween _currentTween;
};
} // namespace tov

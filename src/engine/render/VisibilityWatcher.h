#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"

namespace tov
{

// Tells when its object's mesh or sprite (or else its position) comes into some camera's view, and when it leaves all.
class VisibilityWatcher : public Component
{
public:
    Event<> BecameVisible;
    Event<> BecameInvisible;

    bool IsVisible() const { return _visible; }

protected:
    void OnDisable() override;

private:
    void OnLateUpdate() override;
    bool IsInSomeView() const;
    void SetVisible(bool visible);

    bool _visible = false;
};

} // namespace tov

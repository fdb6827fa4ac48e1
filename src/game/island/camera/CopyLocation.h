#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// Makes its object follow another on a critically damped spring. Without a target it stays where it is.
class CopyLocation : public Component
{
public:
    Ref<Object> Target() const { return _target; }
    void SetTarget(Ref<Object> target) { _target = target; }

    Ref<Object> _target;
    Vec3 _offset;
    // About how long it takes to catch up.
    float _smoothTime = 0.25f;

private:
    void OnUpdate() override;

    Vec3 _velocity;
};
} // namespace tov

#include "game/island/camera/CopyLocation.h"

namespace tov
{
// The spring's exact solution over the frame, so that it behaves alike at any frame rate.
void CopyLocation::OnUpdate()
{
    if (!_target)
        return;
    const float stiffness = 2 / std::max(_smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * Time::Delta());
    const Vec3 goal = _target->Position() + _offset;
    const Vec3 gap = GetObject().Position() - goal;
    const Vec3 drift = (_velocity + gap * stiffness) * Time::Delta();
    _velocity = (_velocity - drift * stiffness) * decay;
    GetObject().SetPosition(goal + (gap + drift) * decay);
}
} // namespace tov

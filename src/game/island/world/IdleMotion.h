#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tov
{
// Keeps a model alive by moving the parts whose names start with a motion's word (see docs/models.md).
class IdleMotion : public Component
{
public:
    struct Motion;

    // A model without such parts gets no component, and so costs nothing each frame.
    static void AddIfNeeded(Object& model);

private:
    struct MovingPart
    {
        Ref<Object> object;
        const Motion* motion;
        Vec3 restPosition;
        Quat restRotation;
        // In seconds, so that neighbours do not move as one.
        float headStart;
    };

    static void Collect(const Object& parent, std::vector<MovingPart>& parts);
    void OnUpdate() override;

    std::vector<MovingPart> _parts;
};
} // namespace tov

#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace tov
{

// Displaces an object from where it rests, for clips, punches and shakes, which add it when they need it. Whatever
// anybody else sets in the meantime becomes the new place of rest, so displacements never pile up.
class RestPose : public Component
{
public:
    void Move(Vec3 offset);
    void Turn(Vec3 degrees);
    // The scale of rest times the factor, plus the offset.
    void Scale(Vec3 factor, Vec3 offset = Vec3(0));

private:
    // Three numbers as they rest, and as they were last left.
    struct Memory
    {
        void Notice(Vec3 present, float tolerance);

        Vec3 rest;
        std::optional<Vec3> shown;
    };

    Memory _position;
    Memory _scale;
    Quat _restRotation;
    std::optional<Quat> _shownRotation;
};

} // namespace tov

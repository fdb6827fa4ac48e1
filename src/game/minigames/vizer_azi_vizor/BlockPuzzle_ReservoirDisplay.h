#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace tov
{
class Image;
class ParticleEmitter;
} // namespace tov

namespace tov::blocks
{
// The reservoir's gauge: it smokes as it fills, and shakes when it overflows.
class BlockPuzzle_ReservoirDisplay : public Component
{
public:
    Ref<Object> _reservoirHolder;
    Ref<Image> _fillImage;
    Ref<ParticleEmitter> _smokeParticles;
    // A factor of the smoke, by how full it is.
    Curve _smokeParticlesCountCurve;

private:
    void OnCreate() override;
    void ShowValue(float value);
};
} // namespace tov::blocks

/*
 * Decides whether a kept proxy still fits its solid, by layers and by volumes compared in order.
 */
#include "engine/physics/simulation/Simulation.h"

namespace tov
{

bool HasSameBuild(const Solid& built, const Solid& present)
{
    const auto isAlike = [](const Volume& left, const Volume& right) {
        // Half sizes of 1 allow a difference of 0.006. Below, the dot's sign is ignored, as q and
        // -q are the same rotation; its limit is about 1.6 degrees.
        const float tolerance = 0.005f * std::min({left.halfSize.x, left.halfSize.y, left.halfSize.z}) + 0.001f;
        return left.shape == right.shape && glm::distance(left.halfSize, right.halfSize) < tolerance &&
               glm::distance(left.center, right.center) < tolerance &&
               std::abs(glm::dot(left.rotation, right.rotation)) > 0.9999f;
    };
    return built.layerBit == present.layerBit && built.layerMask == present.layerMask &&
           std::ranges::equal(built.volumes, present.volumes, isAlike);
}

} // namespace tov

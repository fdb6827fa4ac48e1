/*
 * Answers a camera from the owning object: its layer decides visibility, its position the sorting.
 */
#include "engine/render/Drawable.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace tov
{

bool Drawable::IsSeenBy(const Camera& camera) const
{
    return camera.SeesLayer(GetObject().Layer());
}

Vec3 Drawable::SortPoint() const
{
    return GetObject().Position();
}

} // namespace tov

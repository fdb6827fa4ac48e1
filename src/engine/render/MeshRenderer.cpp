#include "engine/render/MeshRenderer.h"

#include "engine/scene/Object.h"

namespace tov
{

Bounds MeshRenderer::WorldBounds() const
{
    return TransformBounds(_mesh ? _mesh->bounds : Bounds{Vec3(0), Vec3(0)}, GetObject().WorldMatrix());
}

} // namespace tov

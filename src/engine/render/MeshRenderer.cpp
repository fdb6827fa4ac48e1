/*
 * Places the mesh's bounds in the world; without a mesh, default bounds are transformed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Object.h"

namespace tov
{

Bounds MeshRenderer::WorldBounds() const
{
    return (_mesh ? _mesh->bounds : Bounds{}).Transformed(GetObject().WorldMatrix());
}

} // namespace tov

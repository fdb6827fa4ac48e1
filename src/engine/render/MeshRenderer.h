#pragma once

#include "engine/render/Listed.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tov
{

// Shows a mesh at its object.
class MeshRenderer : public Listed<MeshRenderer>
{
public:
    MeshPtr _mesh;
    // None shows the mesh's own colours.
    MaterialPtr _material;
    // Multiplies the colours of this renderer alone; its alpha is the opacity.
    Color _color{1, 1, 1, 1};
    // How far each of the mesh's morphs is applied, from 0 to 1.
    Mesh::Weights _weights{};
    bool _castsShadow = true;
    // Places its see-through faces among drawables.
    int _order = 0;

    Bounds WorldBounds() const;
};

} // namespace tov

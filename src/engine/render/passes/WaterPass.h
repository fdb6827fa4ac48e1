#pragma once

#include "engine/render/Shader.h"
#include "engine/render/VertexStream.h"
#include "engine/render/passes/Lighting.h"

namespace tov
{

class Water;

// Draws a sea behind the meshes already drawn.
class WaterPass
{
public:
    WaterPass();

    // Whether the sea leaves no sky in the picture.
    static bool Fills(const Water& water, const View& view);

    void Draw(Water& water, const View& view, const Lighting& lighting, float seconds);

private:
    Shader _shadowed;
    Shader _unshadowed;
    VertexStream _stream{{VertexField::Float3}};
};

} // namespace tov

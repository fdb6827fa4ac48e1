#pragma once

#include "engine/render/Environment.h"
#include "engine/render/Shader.h"
#include "engine/render/VertexStream.h"
#include "engine/render/View.h"

namespace tov
{

// Draws the sky wherever nothing solid has been drawn: a gradient with drifting clouds by day and stars by night.
class SkyPass
{
public:
    SkyPass();

    void Draw(const Atmosphere& atmosphere, const View& view, float seconds);

private:
    Shader _shader;
    VertexStream _stream{{VertexField::Float2, VertexField::Float3}};
};

} // namespace tov

#pragma once

#include "engine/render/passes/MeshPass.h"
#include "engine/render/passes/ShadowPass.h"

namespace tov
{

// What it takes to draw meshes with their shadows.
struct Passes
{
    ShadowPass shadows;
    MeshPass meshes;
};

} // namespace tov

#pragma once

#include "engine/render/QuadBatch.h"
#include "engine/render/passes/Passes.h"
#include "engine/render/passes/SkyPass.h"
#include "engine/render/passes/WaterPass.h"

#include <deque>

namespace tov
{

class Camera;
class Drawable;

// Draws what one camera sees into the current render texture: shadows, solid meshes, water, sky, then all that is
// clear.
class CameraPass
{
public:
    // Whether the camera has anything to draw that needs a depth buffer.
    static bool SeesSolids(const Camera& camera);

    // Only its drawables, without the meshes, the sea and the sky, or its backdrop.
    void Draw(const Camera& camera, float seconds, bool drawablesOnly = false);

private:
    // A drawable, or the see-through faces of a mesh.
    struct ClearThing
    {
        int order;
        float distance;
        Drawable* drawable;
        const MeshInstance* mesh;
    };

    void GatherMeshes(const Camera& camera);
    void DrawSeaAndSky(const Camera& camera, const View& view, const Lighting& lighting, float seconds);
    void DrawClearThings(const Camera& camera, const View& view, const Lighting& lighting);

    Passes _passes;
    WaterPass _water;
    SkyPass _sky;
    QuadBatch _batch;
    std::vector<MeshInstance> _instances;
    std::deque<Mesh> _morphed;
    std::vector<ClearThing> _clearThings;
};

} // namespace tov

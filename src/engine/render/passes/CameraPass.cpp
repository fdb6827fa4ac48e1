/*
 * Draws what one camera sees, from solid meshes through water and sky to the things that must be
 * blended in order. Draw gathers the meshes into _instances, which the solid, shadow and clear
 * steps all read, so the list and the morphed meshes it points to must stay unchanged until the
 * last of them is done. Solid faces are prepared on a second thread, and their result is awaited
 * before anything is drawn from it.
 */
#include "engine/render/passes/CameraPass.h"

#include "core/Failure.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Water.h"
#include "engine/scene/Object.h"

#include <future>

namespace tov
{

bool CameraPass::SeesSolids(const Camera& camera)
{
    const auto isSeen = [&](const Component* solid) { return camera.SeesLayer(solid->GetObject().Layer()); };
    return std::ranges::any_of(MeshRenderer::AllEnabled(), isSeen) || std::ranges::any_of(Water::AllEnabled(), isSeen);
}

void CameraPass::Draw(const Camera& camera, float seconds, bool drawablesOnly)
{
    const View view = camera.GetView();
    Lighting lighting = Lighting::Of(camera, view);
    if (drawablesOnly)
    {
        // DrawClearThings reads this list, which would otherwise still hold the meshes of an
        // earlier call.
        _instances.clear();
        DrawClearThings(camera, view, lighting);
        return;
    }
    GatherMeshes(camera);
    // The solid faces are made on another thread while the driver takes the shadow map's.
    std::future<void> solids = std::async(
        std::launch::async, [this, &view, lit = lighting] { _passes.meshes.PrepareSolid(_instances, view, lit); });
    _passes.shadows.Draw(_instances, view, camera._shadowDistance, lighting);
    solids.get();
    if (camera._backdrop == Backdrop::Color)
        RenderTexture::Clear(camera._background);
    RenderTexture::ClearDepth();
    _passes.meshes.DrawPrepared(view, lighting);
    DrawSeaAndSky(camera, view, lighting, seconds);
    DrawClearThings(camera, view, lighting);
}

void CameraPass::GatherMeshes(const Camera& camera)
{
    _instances.clear();
    _morphed.clear();
    for (const MeshRenderer* renderer : MeshRenderer::AllEnabled())
    {
        const Object& object = renderer->GetObject();
        const Mesh* mesh = renderer->_mesh.get();
        if (!mesh || !camera.SeesLayer(object.Layer()))
            continue;
        // The instance keeps a pointer into _morphed, so that container must not move its elements
        // as it grows. Swapping the mesh before the push also makes the bounds those of the
        // morphed one.
        if (mesh->IsMorphedBy(renderer->_weights))
            mesh = &_morphed.emplace_back(mesh->Morphed(renderer->_weights));
        const Mat4& matrix = object.WorldMatrix();
        _instances.push_back({mesh, matrix, mesh->bounds.Transformed(matrix), renderer->_material.get(),
                              renderer->_color, renderer->_castsShadow, renderer->_order});
    }
}

void CameraPass::DrawSeaAndSky(const Camera& camera, const View& view, const Lighting& lighting, float seconds)
{
    bool skyShows = camera._backdrop == Backdrop::Sky;
    for (Water* water : Water::AllEnabled())
    {
        if (!camera.SeesLayer(water->GetObject().Layer()))
            continue;
        _water.Draw(*water, view, lighting, seconds);
        // One water that fills the view is enough to leave out the sky.
        skyShows = skyShows && !WaterPass::Fills(*water, view);
    }
    if (skyShows)
        _sky.Draw(lighting.atmosphere, view, seconds);
}

void CameraPass::DrawClearThings(const Camera& camera, const View& view, const Lighting& lighting)
{
    _clearThings.clear();
    for (const MeshInstance& mesh : _instances)
    {
        if (MeshPass::HasClearFaces(mesh) && mesh.Opacity() > 0 && view.Sees(mesh.bounds))
            _clearThings.push_back({mesh.order, view.DistanceAhead(mesh.bounds.Center()), nullptr, &mesh});
    }
    for (Drawable* drawable : Drawable::AllEnabled())
    {
        if (drawable->IsSeenBy(camera))
            _clearThings.push_back({drawable->_order, view.DistanceAhead(drawable->SortPoint()), drawable, nullptr});
    }
    // Lower orders come first, and within an order the farthest: (0, 3), (0, 10), (1, 50) are
    // drawn as 10, 3, 50. Ties keep their sequence, meshes before drawables.
    std::ranges::stable_sort(_clearThings, {},
                             [](const ClearThing& thing) { return std::pair(thing.order, -thing.distance); });

    _batch.Begin(view.viewProjection);
    DrawContext context{camera, _batch, view.right, view.up, view.forward};
    for (const ClearThing& thing : _clearThings)
    {
        if (thing.mesh)
        {
            // Sends out the drawables batched so far, which lie behind this mesh in the sorted
            // order and must be drawn before it.
            _batch.Flush();
            _passes.meshes.DrawClear(*thing.mesh, view, lighting);
            continue;
        }
        // A drawable may leave its own transform, clip or depth test in the batch, so each one
        // starts from the same state.
        _batch.ResetTransform();
        _batch.SetClip(std::nullopt);
        _batch.SetDepthTest(true);
        Guard([&] { thing.drawable->Draw(context); });
    }
    _batch.Flush();
}

} // namespace tov

#include "engine/render/model/ModelPicture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/passes/Passes.h"

#include <deque>

namespace tov
{
namespace
{

// An orthographic view from the given angles, centred on the model's outline with a thin margin.
View Frame(const Model& model, Vec2 angles)
{
    Mat4 pose = glm::mat4_cast(FromEuler({angles.y, 180 - angles.x, 0}));
    std::optional<Bounds> outline;
    for (const Model::Piece& piece : model.Pieces())
    {
        const Mat4 toView = glm::transpose(pose) * piece.matrix;
        for (Vec3 position : piece.mesh->positions)
        {
            const Vec3 point(toView * Vec4(position, 1));
            outline = outline.value_or(Bounds{point, point}).Union({point, point});
        }
    }
    const Bounds seen = outline.value_or(Bounds{});
    const Vec3 size = glm::max(seen.Size(), 0.01f);
    pose[3] = pose * Vec4(Vec2(seen.Center()), seen.min.z - 1, 1);
    return {pose, true, Vec2(std::max(size.x, size.y) * 0.53f), 0, size.z + 2};
}

} // namespace

Picture DrawModel(const Model& model, const ModelShot& shot)
{
    std::deque<Mesh> morphed;
    std::vector<MeshInstance> instances;
    for (const Model::Piece& piece : model.Pieces())
    {
        const Mesh* mesh = piece.mesh;
        if (mesh->IsMorphedBy(shot.weights))
            mesh = &morphed.emplace_back(mesh->Morphed(shot.weights));
        const Bounds bounds = mesh->bounds.Transformed(piece.matrix);
        instances.push_back({mesh, piece.matrix, bounds, shot.material.get(), {}, piece.castsShadow});
    }

    const View view = Frame(model, shot.angles.value_or(model.viewAngles));
    Lighting lighting = Lighting::Studio(view);
    Passes& passes = Renderer::Get().StudioPasses();
    RenderTexture target(shot.side, shot.side);
    RenderTexture::Scope scope(target);
    passes.shadows.Draw(instances, view, view.farDistance, lighting);
    RenderTexture::ClearDepth();
    passes.meshes.DrawSolid(instances, view, lighting);
    for (const MeshInstance& instance : instances)
    {
        if (MeshPass::HasClearFaces(instance))
            passes.meshes.DrawClear(instance, view, lighting);
    }
    return target.Read();
}

} // namespace tov

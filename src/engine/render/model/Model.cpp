#include "engine/render/model/Model.h"

namespace tov
{
namespace
{

void Collect(const ModelPart& part, const Mat4& parent, std::vector<Model::Piece>& pieces)
{
    if (part.hidden)
        return;
    Mat4 local = glm::mat4_cast(part.rotation);
    local[3] = Vec4(part.position, 1);
    const Mat4 matrix = parent * local;
    if (part.mesh)
        pieces.push_back({part.mesh.get(), matrix, part.castsShadow});
    for (const ModelPart& child : part.children)
        Collect(child, matrix, pieces);
}

} // namespace

std::vector<Model::Piece> Model::Pieces() const
{
    std::vector<Piece> pieces;
    Collect(root, Mat4(1), pieces);
    return pieces;
}

Bounds Model::GetBounds() const
{
    std::optional<Bounds> all;
    for (const Piece& piece : Pieces())
    {
        const Bounds bounds = piece.mesh->bounds.Transformed(piece.matrix);
        all = all ? all->Union(bounds) : bounds;
    }
    return all.value_or(Bounds{});
}

int Model::TriangleCount() const
{
    int count = 0;
    for (const Piece& piece : Pieces())
        count += piece.mesh->TriangleCount();
    return count;
}

} // namespace tov

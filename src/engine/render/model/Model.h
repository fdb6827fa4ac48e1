#pragma once

#include "engine/render/Mesh.h"

namespace tov
{

// A piece of a model that can move by itself. All shapes without a part of their own are merged into its mesh.
struct ModelPart
{
    std::string name;
    Vec3 position;
    Quat rotation;
    bool hidden = false;
    bool castsShadow = true;
    // Null when it only holds other parts or marks a place.
    MeshPtr mesh;
    std::vector<ModelPart> children;
};

// A tree of parts, built once from a recipe and shared by every object that shows it.
struct Model
{
    // A mesh of a part that is not hidden, where the recipe puts it.
    struct Piece
    {
        const Mesh* mesh;
        Mat4 matrix;
        bool castsShadow;
    };

    ModelPart root;
    // Where its picture is taken from: degrees round from the front, and degrees above.
    Vec2 viewAngles{30, 24};

    std::vector<Piece> Pieces() const;
    Bounds GetBounds() const;
    int TriangleCount() const;
};

using ModelPtr = std::shared_ptr<const Model>;

} // namespace tov

#pragma once

#include "engine/render/Material.h"
#include "engine/render/Picture.h"
#include "engine/render/model/Model.h"

namespace tov
{

// How the picture of a model is taken.
struct ModelShot
{
    int side = 256;
    // Degrees round from the front and above; none takes the model's own.
    std::optional<Vec2> angles;
    MaterialPtr material;
    Mesh::Weights weights{};
};

// Draws a model in studio light so that it just fills a transparent square.
Picture DrawModel(const Model& model, const ModelShot& shot = {});

} // namespace tov

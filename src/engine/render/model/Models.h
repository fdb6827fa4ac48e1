#pragma once

#include "core/Service.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/model/Recipe.h"

namespace tov
{

class Object;

// The models of content/models, by their path there without the extension ("items/lamp"), each built when first needed.
class Models : public Service<Models>
{
public:
    explicit Models(RecipeSource source) : _source(std::move(source)) {}

    bool Has(const std::string& name) const;
    // Null when there is no such recipe. A faulty one is logged as an error, once, and gives null too.
    ModelPtr Find(const std::string& name);
    // The model's picture, filling a transparent square. It costs nothing until it is first drawn.
    // Null when there is no such recipe.
    SpritePtr FindSprite(const std::string& name, int side = 256);
    // Builds a recipe that the code has put together, such as a grid of a given size. Throws a RecipeError.
    Model Build(const Value& recipe) const;
    // A colour of the palette; throws when there is none of that name.
    Color PaletteColor(const std::string& name);

private:
    RecipeSource _source;
    Value _palette;
    std::map<std::string, ModelPtr> _models;
    std::map<std::pair<std::string, int>, SpritePtr> _sprites;
};

// Makes an object show a model: the merged shapes on the object itself, and a child for each named part.
// A missing model is logged as an error and adds nothing.
void AttachModel(Object& object, const std::string& name);
void AttachModel(Object& object, const Model& model);
// The same on a new child, named after the last part of the model's name.
Object& LoadModel(Object& parent, const std::string& name);

// These reach every mesh renderer at or below an object, hidden or not.
void SetModelMaterial(Object& root, const MaterialPtr& material);
void SetModelColor(Object& root, Color color);
void SetModelWeight(Object& root, int morph, float weight);
// The box round the meshes that are shown at or below an object, in the world.
Bounds ModelBounds(Object& root);

} // namespace tov

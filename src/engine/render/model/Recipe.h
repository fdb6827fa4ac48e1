#pragma once

#include "core/Value.h"
#include "engine/render/model/Model.h"

#include <filesystem>
#include <functional>

namespace tov
{

// A recipe that cannot be built. The message names the recipe and the node.
struct RecipeError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Gives the recipe of a name, or null when there is none. "palette" is the map of colour names to "#rrggbb".
using RecipeSource = std::function<Value(const std::string& name)>;

// The recipes that are .json files below a folder.
RecipeSource RecipesIn(std::filesystem::path folder);

// Builds the model that a recipe describes; docs/models.md has the format.
Model BuildModel(const std::string& name, const RecipeSource& source);

} // namespace tov

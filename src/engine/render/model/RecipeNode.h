#pragma once

#include "core/Value.h"
#include "engine/render/model/Shapes.h"

// Readers for the keys of one node of a model recipe. They throw std::invalid_argument, saying what a key must be.
namespace tov::recipe
{

// A node's own geometry.
struct Primitive
{
    Shape shape;
    // For a lathe or a rod: the colour that each band switches to; empty where it keeps the node's.
    std::vector<std::string> bandColors;
};

void CheckKeys(const Value& node);

float Number(const Value& node, std::string_view key, float fallback);
// A text, or a list of texts, as a list.
std::vector<std::string> Texts(const Value& node, std::string_view key);

// Nothing for a node that only groups others. sides is 0 where each shape's usual number applies.
std::optional<Primitive> ReadPrimitive(const Value& node, int sides);
// Where each copy of the node goes. With a morph's key, where it goes when that weight is 1.
std::vector<Mat4> ReadPlacements(const Value& node, std::string_view morphKey = {});

} // namespace tov::recipe

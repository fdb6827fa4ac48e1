#pragma once

#include "core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace tov
{

// Changes how meshes look. It may be shared, and a change to it shows on all of them.
struct Material
{
    // A new colour for the faces of one slot; a face's slot is the name of its colour unless its recipe gives another.
    struct Paint
    {
        std::string slot;
        Color color;
    };

    std::vector<Paint> paints;
    // Multiplies every colour; its alpha is the opacity.
    Color tint{1, 1, 1, 1};
    // Covers every colour as far as its alpha says, as a highlight or a warning does.
    Color overlay{0, 0, 0, 0};
    // Added after lighting.
    Color emission{0, 0, 0, 1};
    bool unlit = false;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Material material)
{
    return std::make_shared<Material>(std::move(material));
}

} // namespace tov

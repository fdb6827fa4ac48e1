#pragma once

#include "core/Math.h"
#include "engine/ui/Align.h"

#include <optional>

namespace tov
{
enum class Font
{
    Bold,
    ExtraBold
};

// Everything that decides where the letters of a text go.
struct TextFormat
{
    Font font = Font::Bold;
    float size = 40;
    // Above zero, a text too large for its box shrinks as far as this, and is then cut short with an ellipsis.
    float minSize = 0;
    Align align = Align::Center;
    bool wrap = true;
    float lineSpacing = 1;
    // Off for what players typed, so that their text cannot carry tags.
    bool rich = true;

    bool operator==(const TextFormat&) const = default;
};

// What is painted around and over the letters. Lengths are in the units of the text's size, and shrink with it.
struct TextEffects
{
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0};
    Color shadowColor{0, 0, 0, 0};
    // When set, each line fades from the text's colour at its top to this one at its foot.
    std::optional<Color> gradientBottom;
};
} // namespace tov

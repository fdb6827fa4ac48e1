#pragma once

#include "engine/render/Drawable.h"
#include "engine/ui/text/TextSettings.h"

namespace tov
{
// A text that stands in the world, with no canvas, read from behind along its object's forward axis.
class WorldText : public Drawable, public TextSettings<WorldText>
{
public:
    Color _color{1, 1, 1, 1};
    // The box around the object's position that the text wraps or shrinks in. A side of zero means no limit.
    Vec2 _box{0};
    // Units of the font size, box and outline to one unit of the world.
    float _pixelsPerUnit = 100;
    bool _facesCamera = false;
    // On, meshes in front do not hide it.
    bool _alwaysOnTop = false;

    void Draw(DrawContext& context) override;

private:
    friend class TextSettings<WorldText>;

    void TextChanged() {}
};
} // namespace tov

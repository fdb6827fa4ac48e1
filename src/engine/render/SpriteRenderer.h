#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace tov
{

// Shows a sprite in its object's xy plane, unlit, with its pivot on the object.
class SpriteRenderer : public Drawable
{
public:
    // A slice of a circle, in degrees clockwise from the top; a negative sweep goes the other way.
    struct Arc
    {
        float from = 0;
        float sweep = 360;
    };

    SpritePtr _sprite;
    Color _color{1, 1, 1, 1};
    // In local units. None shows the sprite at its own size; a sprite with a border is sliced to fit.
    std::optional<Vec2> _size;
    // When set, only this slice shows: for gauges and timers.
    std::optional<Arc> _arc;
    bool _flipX = false;
    bool _flipY = false;
    bool _additive = false;
    float _grey = 0;
    // Turns to the camera, whatever its object's rotation.
    bool _facesCamera = false;

    Box2 LocalArea() const;
    Bounds WorldBounds() const;

    void Draw(DrawContext& context) override;
};

} // namespace tov

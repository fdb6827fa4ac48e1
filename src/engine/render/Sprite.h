#pragma once

#include "engine/render/Texture.h"

namespace tov
{

// The widths of the edges that keep their size when a sprite is stretched.
struct SpriteBorder
{
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsEmpty() const { return left + bottom + right + top <= 0; }
};

// A part of a texture, with the size that it was designed at.
struct Sprite
{
    TexturePtr texture;
    // min is the bottom left corner of the picture, max the top right.
    Box2 uv{{0, 0}, {1, 1}};
    // In design pixels, like the border: the texture may hold more or fewer.
    Vec2 size{100, 100};
    SpriteBorder border;
    Vec2 pivot{0.5f, 0.5f};
    // Design pixels to one unit of the world.
    float pixelsPerUnit = 100;

    static std::shared_ptr<const Sprite> Of(TexturePtr texture);
    static std::shared_ptr<const Sprite> Of(const Picture& picture);

    Vec2 WorldSize() const { return size / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace tov

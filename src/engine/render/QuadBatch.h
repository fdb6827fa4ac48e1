#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <optional>
#include <span>

namespace tov
{

// One corner of a textured shape. The colour, with straight alpha, multiplies the texture.
struct QuadVertex
{
    Vec3 position;
    Vec2 uv;
    Color color;
};

// What the shapes added next are drawn with.
struct QuadStyle
{
    // None draws plain colour. It must stay alive until the batch is flushed.
    Texture* texture = nullptr;
    bool additive = false;
    // From 0, full colour, to 1, grey.
    float grey = 0;
    // Above 0, the texture is softened by sampling this many of its pixels to each side.
    float spread = 0;
};

// Gathers sprites, glyphs and particles into few draw calls. Shapes appear in the order added, and from both sides.
class QuadBatch
{
public:
    QuadBatch();
    ~QuadBatch();

    // Starts drawing into the current render texture, with no clip, transform or depth test.
    void Begin(const Mat4& viewProjection);
    // Starts drawing in the pixels of the current render texture, from its bottom left corner.
    void BeginInPixels();
    // Draws what has been gathered; the settings stay.
    void Flush();

    void SetStyle(const QuadStyle& style);
    // Applied to the positions added next; changing it is free.
    void SetTransform(const Mat4& localToWorld);
    void ResetTransform();
    // Keeps the shapes added next inside a rectangle of the target, in pixels from its bottom left corner.
    void SetClip(std::optional<Box2> pixels);
    // Whether meshes in front hide the shapes added next.
    void SetDepthTest(bool test);

    // Corners go round the shape: bottom left, top left, top right, bottom right.
    void AddQuad(const std::array<QuadVertex, 4>& corners);
    void AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
    // A rectangle at z = 0; uv.min lands on area.min.
    void AddRect(Box2 area, Box2 uv, Color color);
    // The three below use the sprite's coordinates; set its texture with SetStyle.
    // The border keeps its width times borderScale, or shrinks when the area is too small for it.
    void AddSliced(const Sprite& sprite, Box2 area, float borderScale, Color color);
    // The slice of a sprite swept from an angle (degrees clockwise from the top); a negative sweep goes the other way.
    void AddPie(const Sprite& sprite, Box2 area, float fromDegrees, float sweepDegrees, Color color);
    // Sliced when the sprite has a border, stretched otherwise.
    void AddSprite(const Sprite& sprite, Box2 area, Color color, float borderScale = 1);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace tov

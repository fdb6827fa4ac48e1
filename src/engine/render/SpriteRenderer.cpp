/*
 * Places a sprite's rectangle round its pivot in the object's space, then hands it to the batch as
 * a sprite or a pie slice under the object's matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/QuadBatch.h"
#include "engine/scene/Object.h"

namespace tov
{

Box2 SpriteRenderer::LocalArea() const
{
    if (!_sprite)
        return {{0, 0}, {0, 0}};
    const Vec2 size = _size.value_or(_sprite->WorldSize());
    // A flip mirrors the pivot too: with pivot 0.25 and width 4, x runs from -1 to 3, or flipped
    // from -3 to 1.
    const Vec2 pivot(_flipX ? 1 - _sprite->pivot.x : _sprite->pivot.x,
                     _flipY ? 1 - _sprite->pivot.y : _sprite->pivot.y);
    return {-pivot * size, (1.0f - pivot) * size};
}

Bounds SpriteRenderer::WorldBounds() const
{
    const Box2 area = LocalArea();
    return Bounds{Vec3(area.min, 0), Vec3(area.max, 0)}.Transformed(GetObject().WorldMatrix());
}

void SpriteRenderer::Draw(DrawContext& context)
{
    if (!_sprite || _color.a <= 0)
        return;
    Mat4 matrix = GetObject().WorldMatrix();
    if (_facesCamera)
    {
        // Only the axes' directions are replaced; their lengths keep the object's scale.
        matrix[0] = Vec4(context.right * glm::length(matrix[0]), 0);
        matrix[1] = Vec4(context.up * glm::length(matrix[1]), 0);
    }
    Box2 area = LocalArea();
    // Swapped corners mirror the picture. LocalArea leaves them in order, as WorldBounds needs.
    if (_flipX)
        std::swap(area.min.x, area.max.x);
    if (_flipY)
        std::swap(area.min.y, area.max.y);

    QuadBatch& batch = context.batch;
    batch.SetTransform(matrix);
    batch.SetStyle({_sprite->texture.get(), _additive, _grey});
    if (_arc)
        batch.AddPie(*_sprite, area, _arc->from, _arc->sweep, _color);
    else
        batch.AddSprite(*_sprite, area, _color, 1 / _sprite->pixelsPerUnit);
}

} // namespace tov

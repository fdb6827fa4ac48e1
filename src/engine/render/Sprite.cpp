/*
 * Wraps a whole texture or picture in a sprite sized one design pixel a texel.
 */
#include "engine/render/Sprite.h"

namespace tov
{

SpritePtr Sprite::Of(TexturePtr texture)
{
    auto sprite = std::make_shared<Sprite>();
    // Read before the move below empties the pointer.
    sprite->size = texture->Size();
    sprite->texture = std::move(texture);
    return sprite;
}

SpritePtr Sprite::Of(const Picture& picture)
{
    return Of(std::make_shared<Texture>(picture, TextureOptions{.mipmaps = true}));
}

} // namespace tov

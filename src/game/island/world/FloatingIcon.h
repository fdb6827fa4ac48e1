#pragma once

#include "engine/render/SpriteRenderer.h"

namespace tov
{
// The place above an item where its icons float. They face the camera, move out from under the interface that keeps
// clear of them and from under the icons of other items, and are hidden in build mode.
class FloatingIcon : public Component
{
public:
    // Yields an empty object at the part "Icon" of the item's model, whose x and y are those of the screen.
    static Object& AddTo(Object& item);
    // A square sprite on a new child; those of a higher `order` lie in front.
    static SpriteRenderer& AddSprite(Object& parent, std::string name, std::string_view sprite, float side, int order);
    // A bouncing speech bubble round an icon, about 1.4 wide.
    static Object& AddBubble(Object& parent, std::string_view icon);

private:
    void OnLateUpdate() override;
    void StandClear();

    Ref<Object> _face;
    // The last frame's, in screen pixels.
    Vec2 _shift{0};
};
} // namespace tov

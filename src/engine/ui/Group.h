#pragma once

#include "engine/ui/Widget.h"

namespace tov
{
// Fades an object with all that is under it, locks its controls, or lets the pointer through it.
class Group : public Widget
{
public:
    // The object's group, added if it has none.
    static Group& Of(Object& object);
    // The product of the opacities of the groups at and above an object.
    static float OpacityOf(const Object& object);
    static bool AllowsInteraction(const Object& object);
    static bool BlocksRays(const Object& object);

    float _opacity = 1;
    bool _interactable = true;
    bool _blocksRays = true;
};

// Hides, from the eye and from the pointer, whatever its children have outside its rectangle.
class Mask : public Widget
{
public:
    // Negative margins let shadows and badges stand out a little.
    Margins _margins;

    Box2 LocalBox() const { return _margins.Inside(GetRect().LocalBox()); }
};
} // namespace tov

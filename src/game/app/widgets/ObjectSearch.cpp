/*
 * Finds objects by part of their name, yielding null when none matches, and compares rectangles.
 */
#include "game/app/widgets/ObjectSearch.h"

#include "core/Text.h"

namespace tov
{
Object* AnimationsExtensions::ChildContainsName(const Object& parent, std::string_view name)
{
    for (Object* child : parent.Children())
        if (text::Contains(child->Name(), name))
            return child;
    return nullptr;
}

// Below the direct children the search goes branch by branch, so a deep match under the first
// child beats a shallower one under the second.
Object* AnimationsExtensions::FindGrandChild(const Object& parent, std::string_view name)
{
    if (Object* child = ChildContainsName(parent, name))
        return child;
    for (const Object* child : parent.Children())
        if (Object* found = FindGrandChild(*child, name))
            return found;
    return nullptr;
}

// Two opposite corners are enough for upright boxes.
bool RectTransformExtensions::FullyContains(const Rect& outer, const Rect& inner)
{
    const Box2 box = outer.WorldBox();
    return box.Contains(inner.WorldBox().min) && box.Contains(inner.WorldBox().max);
}
} // namespace tov

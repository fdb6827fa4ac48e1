#pragma once

#include "engine/ui/Rect.h"

namespace tov
{
namespace AnimationsExtensions
{
// The first direct child whose name contains the text.
Object* ChildContainsName(const Object& parent, std::string_view name);
// The same at any depth; a direct child wins over a deeper one.
Object* FindGrandChild(const Object& parent, std::string_view name);

// On the object, else above it, else below it.
template <class T>
T* FindComponent(const Object& object)
{
    T* component = object.GetInParents<T>();
    return component ? component : object.GetInChildren<T>();
}
} // namespace AnimationsExtensions

namespace RectTransformExtensions
{
// Edges included.
bool FullyContains(const Rect& outer, const Rect& inner);
} // namespace RectTransformExtensions
} // namespace tov

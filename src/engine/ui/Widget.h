#pragma once

#include "engine/ui/Rect.h"

namespace tov
{
// A component of the interface. Adding one gives its object a Rect, if it has none.
class Widget : public Component
{
public:
    Rect& GetRect() const { return *_rect; }

    // The room that a label, a picture or a layout asks for; see Rect::SetContent.
    virtual float ContentWidth() const { return 0; }
    virtual float ContentHeight(float /*width*/) const { return 0; }

protected:
    // A subclass that overrides this calls it first.
    void OnAttach() override { _rect = Rect::Of(GetObject()); }

private:
    Ref<Rect> _rect;
};
} // namespace tov

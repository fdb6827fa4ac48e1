#pragma once

#include "engine/ui/controls/Control.h"

namespace tov
{
// Raises Clicked when it is pressed and released.
class Button : public Control
{
public:
    Event<> Clicked;

    // Acts as a tap would: nothing happens unless the button is usable.
    void Click()
    {
        if (IsUsable())
            Clicked.Raise();
    }

protected:
    void OnClick(const PointerEvent&) override { Click(); }
};
} // namespace tov

#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// ENTRY POINT
class Character : public Component
{
public:
    int DisplayHat(int index) { return index; }
    int DisplayCollar(int index) { return index; }
    int DisplayBelt(int index) { return index; }
    int DisplaySkin(int index) { return index; }
};
} // namespace tov

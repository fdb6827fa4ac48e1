#pragma once

#include "core/Value.h"
#include "engine/scene/Component.h"

namespace tov
{
// Base of the body that a minigame gives to the lose popup.
class VezivuvEndGameFailurePopupContent : public Component
{
public:
    // Fills the body, and yields the height that it needs.
    virtual float Initialize(const Value::Map& /*contentData*/) { return 0; }
};
} // namespace tov

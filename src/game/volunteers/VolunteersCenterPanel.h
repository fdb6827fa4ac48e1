/*
 * A component whose GetCurrentSprite returns null, so callers must handle that.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace tov
{
// ENTRY POINT
class VolunteersCenterPanel : public Component
{
public:
    SpritePtr GetCurrentSprite() const { return nullptr; }
};
} // namespace tov

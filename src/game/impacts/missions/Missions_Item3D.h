#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class WorldText;

// The mission board on the island. Its icon and tap area go in build mode.
class Missions_Item3D : public Component
{
public:
    void HandleNotificationUpdated(int count);

    Ref<Object> _notifSticker;
    Ref<WorldText> _notifText;
};

// Gives the board's item its behaviour.
void RegisterMissionBoard();
} // namespace tov

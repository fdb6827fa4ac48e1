#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Collider;

// The shop's building on the island, which opens it on the seeds.
class Shop3D : public Component
{
public:
    void ClicOnShop();
    void HandleBuildModeOn() { SetOpen(false); }
    void HandleBuildModeOff() { SetOpen(true); }

    Ref<Collider> _collider;
    Ref<Object> _icone;

private:
    void SetOpen(bool isOpen);
};

void RegisterShopBuilding();
} // namespace tov

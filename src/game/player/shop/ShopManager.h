#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class ShopManager : public Singleton<ShopManager>
{
public:
    void Initialize() {}
    void RequestShopOpening(const std::string& /*tab*/) {}
};
} // namespace tov

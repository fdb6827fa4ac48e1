/*
 * Makes the shop's building a button that opens the seeds tab, and takes that button away during
 * build mode. The parts are added by a template extension, which wires each item's own collider
 * and icon to its own component.
 */
#include "game/player/shop/Shop3D.h"

#include "engine/physics/Collider.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/world/Button3D.h"
#include "game/island/world/ItemTemplates.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/animations/SeedsAnimationManager.h"
#include "game/player/shop/ShopManager.h"

namespace tov
{
void Shop3D::ClicOnShop()
{
    ShopManager::Instance()->RequestShopOpening("seeds");
}

void Shop3D::SetOpen(bool isOpen)
{
    // Both change together, so the icon shows only while the building can be pressed.
    _collider->SetEnabled(isOpen);
    _icone->SetActive(isOpen);
}

void RegisterShopBuilding()
{
    item_templates::Extend("ge_age_Boutique", [](Object& item, const std::string&) {
        auto& shop = item.Add<Shop3D>();
        Object& door = item.AddChild("ShopButton").SetLocalPosition({0, 1, 0});
        shop._collider = door.Add<BoxCollider>(Vec3(1.7f, 2, 1.5f));
        door.Add<Button3D>().OnClick.Add(shop, &Shop3D::ClicOnShop);
        door.Add<ButtonSeedRegister>();
        // The item needs a descendant named "Icon", as the result is used at once.
        shop._icone = item.FindBelow("Icon");
        shop._icone->Add<Rotate_Object>(Rotate_Object::Axes::Y, 60);
        BuildMode_Manager::OnBuildModeOn.Add(shop, &Shop3D::HandleBuildModeOn);
        BuildMode_Manager::OnBuildModeOff.Add(shop, &Shop3D::HandleBuildModeOff);
    });
}
} // namespace tov

/*
 * Opens the minigame hub from two places, a button of the interface and the game totem on the
 * island. Both put an Island_Utilities on the button's own object and send the click to its one
 * method.
 */
#include "game/island/world/Island_Utilities.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/hub/VezivuvManager.h"
#include "game/island/world/Button3D.h"
#include "game/island/world/FloatingIcon.h"
#include "game/island/world/ItemTemplates.h"

namespace tov
{
void Island_Utilities::RequestGameMapOpening()
{
    VezivuvManager::Instance()->OpenVezivuvGameSelectionUI();
}

void AddPlayButton(kit::Box place)
{
    const auto button = place.Button("Play", "p_island_play").Stretch().Id("hub_button");
    kit::ButtonLook::Of(*button)._caption->SetFontSize(92);
    button.OnClick(button.Add<Island_Utilities>(), &Island_Utilities::RequestGameMapOpening);
}

void RegisterGameTotem()
{
    item_templates::ExtendType("Totem_jeu", [](Object& item, const std::string&) {
        if (!item_templates::IsOnIsland(item))
            return;
        // Under the icons' place, so that in build mode a tap selects the tile instead.
        Object& button = FloatingIcon::AddTo(item).AddChild("Play");
        // Hangs one below the icons' origin, over the totem's body. As a child of the icons it
        // also moves with them when they stand clear of the interface.
        button.Add<SphereCollider>(0.7f, Vec3(0, -1, -0.9f))._isTrigger = true;
        button.Add<Button3D>().OnClick.Add(button.Add<Island_Utilities>(), &Island_Utilities::RequestGameMapOpening);
    });
}
} // namespace tov

/*
 * Shows the player's orb count on the island's carrier and passes taps on it to the popup. The
 * template hook adds the component and wires its references; enabling and disabling it then toggle
 * its entry in the popup manager, which pushes new counts through Populate.
 */
#include "game/impacts/orbs/Orbes_Collectable.h"

#include "engine/ui/WorldText.h"
#include "game/impacts/Landmark.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/island/world/ItemTemplates.h"

namespace tov
{
void Orbes_Collectable::Populate(int count)
{
    // With no orb to open, the badge has nothing to tell.
    _counter->GetObject().Parent()->SetActive(count > 0);
    _counter->SetText(std::to_string(count));
    _orb->SetActive(count > 0);
    Vec3 position = _panel->LocalPosition();
    position.y = count > 0 ? 2.5f : 1.5f;
    _panel->SetLocalPosition(position);
}

void Orbes_Collectable::ClicOnMe()
{
    OrbsPopupManager::Instance()->ClickOnOrbCollectable();
}

void Orbes_Collectable::ToggleRegistration()
{
    // One call serves both directions, since the manager drops a carrier it already lists.
    // Enabling and disabling must therefore alternate.
    if (OrbsPopupManager::Exists())
        OrbsPopupManager::Instance()->ManageOrbsCollectable(*this);
}

void RegisterOrbCarrier()
{
    item_templates::Extend("ge_age_Porteur_Orbe", [](Object& item, const std::string&) {
        if (!item_templates::IsOnIsland(item))
            return;
        auto& carrier = item.Add<Orbes_Collectable>();
        const Landmark landmark(item, "ui/orb_common", "orb_carrier");
        landmark.button.OnClick.Add(carrier, &Orbes_Collectable::ClicOnMe);
        carrier._counter = landmark.AddBadge();
        carrier._orb = item.Find("Orb");
        carrier._panel = item.Find("Icon");
    });
}
} // namespace tov

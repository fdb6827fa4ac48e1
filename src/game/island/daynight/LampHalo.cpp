/*
 * Hangs a glow sprite on the "Halo" part of items on the island, then colours it each frame from
 * the lampGlow that the day cycle writes.
 */
#include "game/island/daynight/LampHalo.h"

#include "game/island/daynight/DayNightCycle.h"
#include "game/island/world/FloatingIcon.h"
#include "game/island/world/ItemTemplates.h"

namespace tov
{
void LampHalo::Register()
{
    item_templates::ExtendType("", [](Object& item, const std::string&) {
        Object* place = item.FindBelow("Halo");
        if (!place || !item_templates::IsOnIsland(item))
            return;
        SpriteRenderer& glow = FloatingIcon::AddSprite(*place, "Glow", "ui/glow", 2.2f, -1);
        glow._additive = true;
        glow._facesCamera = true;
        glow.SetEnabled(false);
        place->Add<LampHalo>()._glow = glow;
    });
}

void LampHalo::OnUpdate()
{
    const Color light = DayNightCycle::Instance()->_environment->_atmosphere.lampGlow;
    _glow->_color = light.WithAlpha(0.7f);
    // A phase with a lampIntensity of 0 makes lampGlow black, which hides the sprite.
    _glow->SetEnabled(light.r > 0);
}
} // namespace tov

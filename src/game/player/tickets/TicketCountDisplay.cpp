/*
 * Redraws a fill gauge whenever the player's stars or level change while the component is enabled,
 * and once on enabling.
 */
#include "game/player/tickets/TicketCountDisplay.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerManager.h"
#include "game/player/tickets/TicketGeneration_Manager.h"

namespace tov
{
void TicketCountDisplay::OnEnable()
{
    ListenWhileEnabled(PlayerManager::OnStarsChanged, &TicketCountDisplay::Refresh);
    ListenWhileEnabled(LevelUpController::OnLevelChanged, &TicketCountDisplay::Refresh);
    Refresh();
}

void TicketCountDisplay::Refresh()
{
    float fill = 1;
    // Both counts become floats because whole-number division would drop the fraction: 12 of 30
    // must give 0.4.
    if (const Ref<TicketGeneration_Manager> generation = TicketGeneration_Manager::Instance())
        fill = static_cast<float>(PlayerManager::Instance()->Tickets()) /
               static_cast<float>(generation->TicketStackCount());
    tween::FillTo(*_fillImage, std::min(fill, 1.f), 0.2f);
}
} // namespace tov

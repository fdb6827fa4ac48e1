/*
 * Makes the mission board on the island a button that opens the missions popup, with a badge for
 * the number of claimable missions. RegisterMissionBoard hooks the item's template, and
 * ClaimableMissions then drives the badge through its Changed event.
 */
#include "game/impacts/missions/Missions_Item3D.h"

#include "engine/ui/WorldText.h"
#include "game/impacts/Landmark.h"
#include "game/impacts/missions/ClaimableMissions.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/island/world/ItemTemplates.h"

namespace tov
{
void Missions_Item3D::HandleNotificationUpdated(int count)
{
    _notifSticker->SetActive(count > 0);
    _notifText->SetText(std::to_string(count));
}

void RegisterMissionBoard()
{
    item_templates::Extend("ge_age_Tableau_Missions", [](Object& item, const std::string&) {
        if (!item_templates::IsOnIsland(item))
            return;
        auto& board = item.Add<Missions_Item3D>();
        const Landmark landmark(item, "ui/clipboard", "mission_board");
        landmark.button.OnClick.Add(board, [] { Missions_Display::Instance()->OpenPopupMissions(); });
        board._notifText = landmark.AddBadge();
        // The sticker is the object around the badge's text. It starts hidden, and only a count
        // above 0 shows it.
        board._notifSticker = board._notifText->GetObject().Parent()->SetActive(false);
        item.Add<ClaimableMissions>().Changed.Add(board, &Missions_Item3D::HandleNotificationUpdated);
    });
}
} // namespace tov

#include "core/Clock.h"
#include "engine/ui/Rect.h"
#include "game/services/TranslationManager.h"
#include "play/island/BuildPlay.h"

namespace tov
{
namespace
{
// A notice that falls due while an item is being placed rests below the item's card, whose name and picture stay in
// sight.
TEST_F(BuildPlay, ANoticeInBuildModeKeepsOffTheItemsCard)
{
    StartOnIsland();
    Place(Lamp);
    EXPECT_TRUE(IsShown("ToolBar/Panel"));
    platform::Platform::Get().Notifications().Schedule({.title = Translate("notif_tuto_pending_title"),
                                                        .body = Translate("notif_tuto_pending_body"),
                                                        .deliveryTime = Clock::UnixMillis() + 500});
    WaitFor("Notices/SafeArea/Banner", 5);
    Wait(1.2);
    const Box2 card = Rect::Of(*Find("ToolBar/Panel")).ScreenBox();
    const Box2 notice = Rect::Of(*Find("Notices/SafeArea/Banner")).ScreenBox();
    EXPECT_FALSE(card.Overlaps(notice)) << "the notice lies over the card, at y " << notice.min.y << "-"
                                        << notice.max.y;
    Screenshot("island/notice-in-build-mode");
}
} // namespace
} // namespace tov

/*
 * Builds the tap targets of a landmark, one on the item and one on its floating bubble, and joins
 * them so that callers listen to a single button.
 */
#include "game/impacts/Landmark.h"

#include "engine/physics/Collider.h"
#include "engine/ui/WorldText.h"
#include "game/island/world/FloatingIcon.h"
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
Landmark::Landmark(Object& item, std::string_view icon, std::string registryId)
    : bubble(FloatingIcon::AddBubble(FloatingIcon::AddTo(item).SetScale(0.8f), icon)),
      button(item.AddChild("TapArea").Add<Button3D>())
{
    Object& area = button.GetObject();
    // The box grows with the icon and stands on the item's origin: an icon at 1.3 gives a height
    // of 2 and a centre at 1.
    const float height = item.Find("Icon")->LocalPosition().y + 0.7f;
    area.Add<BoxCollider>(Vec3(1.5f, height, 1.5f), Vec3(0, height / 2, 0))._isTrigger = true;
    area.Add<App_IdentifiedObject>(std::move(registryId));
    // The bubble answers where it is drawn, which is off its item while it keeps clear of the interface.
    bubble.Add<SphereCollider>(0.75f)._isTrigger = true;
    bubble.Add<Button3D>().OnClick.Add(button, [&clicked = button.OnClick] { clicked.Raise(); });
}

WorldText& Landmark::AddBadge() const
{
    Object& disc = bubble.AddChild("Badge").SetLocalPosition({0.55f, 0.5f, 0});
    FloatingIcon::AddSprite(disc, "Disc", "orbs/badge", 0.72f, 2);
    auto& count = disc.AddChild("Count").Add<WorldText>();
    count.SetFont(Font::ExtraBold).SetFontSize(48);
    count._alwaysOnTop = true;
    // One above the disc's order of 2, so the number is drawn over it.
    count._order = 3;
    return count;
}
} // namespace tov

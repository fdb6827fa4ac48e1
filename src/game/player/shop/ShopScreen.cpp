/*
 * Builds the shop's objects and hands them to ShopManager and ShopPopup. The manager and the
 * thanks sit on the outer object, while the popup lies under a root that is inactive until the
 * shop is requested. Each tab comes from AddTab, and those that pay for a video then get an offer
 * from AddOffer.
 */
#include "game/player/shop/ShopManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/shop/Thanks_Manager.h"

namespace tov
{
namespace
{
constexpr int TicketsPerVideo = 5;
constexpr int SeedsPerVideo = 25;

// The name does more than label the tab. "seeds" gives the text keys "p_shop_tab_seeds" and
// "p_shop_text_seeds", and it is also what ClicOnTab compares and UpdateBank pays by.
kit::Box AddTab(ShopPopup& shop, kit::Box tabs, kit::Box body, const std::string& name, std::string_view picture)
{
    // The name is captured by value, because the string passed in is gone by the time the tab is
    // pressed.
    const auto button = tabs.Tab(name, "p_shop_tab_" + name).OnClick(shop, [&shop, name] { shop.ClicOnTab(name); });
    const kit::Box panel = body.Card(name + "Offer").AsColumn(20, {40, 30, 40, 44}).Height(800).Aligned(Align::Center);
    const kit::Box stand = panel.Area("Stand").Height(340);
    const auto rays = stand.Picture("Rays", "ui/rays").CenterOn(Align::Center, {}, {520, 520});
    rays->_color = palette::Gold.WithAlpha(0.55f);
    rays.Add<Rotate_Object>(Rotate_Object::Axes::Z, -15);
    stand.Picture("Picture", picture);
    panel.Label("Text", kit::Style::Body, "p_shop_text_" + name);
    shop._tabs.push_back({name, button, panel});
    return panel;
}

// One value is both shown and paid: 25 gives the text "+25" and goes to ClicOnShowAds, so the two
// can't differ.
void AddOffer(ShopPopup& shop, kit::Box panel, std::string_view icon, int gain)
{
    panel.Amount("Gain", icon, kit::Style::Number, 96)->SetFontSize(80).SetText(fmt::format("+{}", gain));
    panel.Button("Watch", "p_shop_watch", "ui/video").OnClick(shop, [&shop, gain] { shop.ClicOnShowAds(gain); });
}

void AddThanks(ShopManager& manager)
{
    // Placed outside the shop's root, so hiding the popup for the video doesn't stop it from
    // hearing OnAdsSuccess.
    auto& thanks = manager.GetObject().Add<Shop_Thanks>();
    const auto dialog =
        kit::Dialog(manager.GetObject(), "Thanks", "p_thanks_title", {.order = kit::order::Dialog + 60});
    dialog.Icon("Heart", "ui/heart", 220);
    thanks._thanksPanel = dialog.canvas;
    thanks._thanksText = dialog.Label("Message", kit::Style::Body);
    dialog.Button("Continue", "p_continue").OnClick(manager, [&manager, &thanks] {
        thanks._thanksPanel->SetActive(false);
        // The popup was hidden before the video but the root was not, so leaving the thanks closes
        // the shop as well.
        manager.RequestShopClosing();
    });
}
} // namespace

ShopManager& AddShop(Object& root)
{
    auto& manager = root.AddChild("Shop").Add<ShopManager>();
    manager._shopRoot = manager.GetObject().AddChild("Root").SetActive(false);
    const auto body = kit::Dialog(*manager._shopRoot, "Popup", "p_shop_title", {.order = kit::order::Dialog + 50});
    auto& shop = body.canvas.Add<ShopPopup>();
    manager._shopPopup = shop;

    const kit::Box tabs = body.Row("Tabs", 16);
    AddOffer(shop, AddTab(shop, tabs, body, "stars", "daily/tickets_many"), "ui/ticket", TicketsPerVideo);
    AddOffer(shop, AddTab(shop, tabs, body, "seeds", "daily/seeds_many"), "ui/seed", SeedsPerVideo);
    // This tab has no offer, and UpdateBank pays nothing for its name.
    AddTab(shop, tabs, body, "energy", "daily/bolt");

    const kit::Box waiting = body.Shape("InProgress", palette::Cream.WithAlpha(0.8f), 56).Stretch().Hidden();
    waiting.Spinner();
    shop._enCoursPanel = waiting;
    manager._shopCloseButton = kit::AddCloseButton(body);
    AddThanks(manager);
    return manager;
}
} // namespace tov

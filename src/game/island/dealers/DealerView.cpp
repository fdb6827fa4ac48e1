/*
 * Turns island items of two types into working dealers. RegisterDealers ties a Trade to each type,
 * and BuildDealer gives an item its Dealer, its stock animation and a bubble with three
 * alternatives: ready, loading and counting down. Their parts are handed to the dealer's fields.
 * All three start hidden, and Dealer shows them as its state changes.
 */
#include "game/island/dealers/Dealer.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WorldText.h"
#include "game/island/world/Button3D.h"
#include "game/island/world/FloatingIcon.h"
#include "game/island/world/ItemTemplates.h"
#include "game/kit/Theme.h"
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
namespace
{
// What sets one kind of dealer apart.
struct Trade
{
    Dealer::DealerTypeEnum type;
    int gain;
    std::vector<float> refreshMinutes;
    std::string icon;
    std::string registryId;
};

void AddGatherIcon(Object& icons, Dealer& dealer, const Trade& trade)
{
    Object& gather = icons.AddChild("Gather").SetActive(false);
    FloatingIcon::AddBubble(gather, trade.icon);
    gather.Add<SphereCollider>(0.75f)._isTrigger = true;
    // The stall under the bubble answers too.
    gather.Add<SphereCollider>(1.f, Vec3(0, -1.45f, -1))._isTrigger = true;
    gather.Add<Button3D>().OnClick.Add(dealer, &Dealer::ClicOnTake);
    gather.Add<App_IdentifiedObject>(trade.registryId);
    dealer._gatherIcon = gather;

    Object& loading = icons.AddChild("Loading").SetActive(false);
    FloatingIcon::AddSprite(loading, "Disc", "world/dial", 1.15f, 4);
    FloatingIcon::AddSprite(loading, "Spinner", "ui/spinner", 0.8f, 5)._color = palette::Orange;
    // The spinner makes a full turn every 0.9 seconds for as long as Utilize keeps this object
    // active.
    loading.Add<Animator>().Add("Spin", Clip::Looping(0.9f).Spin("Spinner", {0, 0, -360}));
    dealer._gatherIconLoading = loading;
}

void AddCountDown(Object& icons, Dealer& dealer, const Trade& trade)
{
    Object& countDown = icons.AddChild("CountDown").SetActive(false);
    FloatingIcon::AddSprite(countDown, "Dial", "world/dial", 1.15f, 0);
    // The dealer sweeps this ring's arc from 0 to 360 degrees as the wait goes by.
    dealer._timerProgressionSprite = FloatingIcon::AddSprite(countDown, "Progress", "world/dial_ring", 1.15f, 1);
    FloatingIcon::AddSprite(countDown, "Gain", trade.icon, 0.56f, 2)._grey = 0.5f;

    auto& text = countDown.AddChild("Time").SetLocalPosition({0, 0.85f, 0}).Add<WorldText>();
    text.SetFont(Font::ExtraBold).SetFontSize(52).SetOutline(7, palette::Ink);
    text._alwaysOnTop = true;
    dealer._countDownText = text;
    dealer._countDown = countDown;

    // Hidden until ShowCountDown finds that the present wait can be skipped.
    Object& skip = countDown.AddChild("Skip").SetLocalPosition({1.05f, 0, 0}).SetActive(false);
    FloatingIcon::AddSprite(skip, "Button", "world/button", 1, 2);
    FloatingIcon::AddSprite(skip, "Video", "ui/video", 0.62f, 3);
    skip.Add<SphereCollider>(0.6f)._isTrigger = true;
    // It gets no listener here, because Dealer::Open connects it to ClickOnAds.
    dealer._clickOnAdsButton = skip.Add<Button3D>();
}

void BuildDealer(Object& item, const Trade& trade)
{
    // An item anywhere else gets no dealer, and so no bubble and no place in the timer's list.
    if (!item_templates::IsOnIsland(item))
        return;
    auto& dealer = item.Add<Dealer>();
    dealer._dealerType = trade.type;
    dealer._gain = trade.gain;
    dealer._refreshRate = trade.refreshMinutes;

    // Activation sets "IsAvailable": the stock bobs while the dealer is ready and is hidden while
    // it waits.
    dealer._fillAnimator = item.Add<Animator>()
                               .Add("Empty", Clip::Looping(1).Show("Stock", {{0, false}}))
                               .Add("Full", Clip::Looping(1.2f).Bob("Stock", {0, 0.015f, 0}))
                               .While("IsAvailable", "Full");
    Object& icons = FloatingIcon::AddTo(item).SetScale(1.15f).SetLocalPosition({0, 0.15f, 0});
    dealer._actionsPanel = icons;
    AddGatherIcon(icons, dealer, trade);
    AddCountDown(icons, dealer, trade);
}

void Register(std::string type, Trade trade)
{
    // The trade is captured by value, since the function can run for items built after Register
    // has returned.
    item_templates::ExtendType(std::move(type),
                               [trade](Object& item, const std::string&) { BuildDealer(item, trade); });
}
} // namespace

void RegisterDealers()
{
    using enum Dealer::DealerTypeEnum;
    // The first use needs no wait. Seeds then take 1, 5 and 15 minutes after the first three uses,
    // and 60 from the fourth on.
    Register("Dealer_graine", {seeds, 10, {0, 1, 5, 15, 60}, "ui/seed", "dealer_seeds_icon"});
    Register("Dealer_etoile", {stars, 3, {0, 2, 10, 30, 120}, "ui/ticket", "dealer_tickets_icon"});
}
} // namespace tov

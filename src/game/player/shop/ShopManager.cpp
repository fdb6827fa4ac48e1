/*
 * Opens and closes the shop, switches its tabs and pays for watched videos. The tab shown is kept
 * in _shopType and the gain of the pressed offer in _gain; AdsCallback uses both later, when the
 * video is over.
 */
#include "game/player/shop/ShopManager.h"

#include "engine/ui/controls/Button.h"
#include "game/app/ads/AdsManager.h"
#include "game/hub/VezivuvManager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/kit/Kit.h"
#include "game/player/Wallet.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
void ShopManager::Initialize()
{
    BecomeInstance();
    _shopCloseButton->Clicked.Add(*this, &ShopManager::RequestShopClosing);
}

void ShopManager::RequestShopOpening(const std::string& shopType)
{
    // Open also activates the popup's own object, because ClicOnShowAds hides that one and leaves
    // the root active.
    _shopRoot->SetActive(true);
    _shopPopup->Open(shopType);
    LogAnalytics("ShopOpened", {{AnalyticsParameters::Type, shopType}});
}

void ShopManager::RequestShopClosing()
{
    if (VezivuvManager::Exists() && VezivuvManager::Instance()->_vezivuvSelectGamePopUp)
        VezivuvManager::Instance()->_vezivuvSelectGamePopUp->RequestContentRefreshDelayed(2);
    _shopRoot->SetActive(false);
}

void ShopPopup::Open(const std::string& shopType)
{
    GetObject().SetActive(true);
    _enCoursPanel->SetActive(false);
    ClicOnTab(shopType);
    PlaySound("OpenMenu");
}

void ShopPopup::ClicOnTab(const std::string& panelName)
{
    _shopType = panelName;
    for (const Tab& tab : _tabs)
    {
        // The chosen tab can't be pressed again. A name that matches no tab hides every panel.
        tab.button->SetInteractable(tab.name != panelName);
        kit::TabLook::Of(*tab.button).SetChosen(tab.name == panelName);
        tab.panel->SetActive(tab.name == panelName);
    }
}

void ShopPopup::ClicOnShowAds(int gain)
{
    GetObject().SetActive(false);
    _gain = gain;
    ShowRewardedVideo(*this, &ShopPopup::AdsCallback);
}

Task<> ShopPopup::AdsCallback(bool isWatched)
{
    if (isWatched)
    {
        // Raised before the payment, so the thanks don't wait for the database.
        OnAdsSuccess.Raise();
        co_await UpdateBank(_shopType);
        LogAnalytics("AdsForCurrencyWatched", {{AnalyticsParameters::Type, _shopType}});
    }
    Missions_Tracker::AddTrackerToQueue("A_shop", 1);
    _enCoursPanel->SetActive(false);
}

Task<> ShopPopup::UpdateBank(std::string currency)
{
    // Copied before the first wait, as another offer may change _gain meanwhile. The currency is
    // taken by value for the same reason.
    const int gain = _gain;
    if (currency != "stars" && currency != "seeds")
        co_return;
    if (currency == "stars")
        co_await CloudDatabase::TransactionAsync(DatabaseNode::Player, "Analytics/StarsEarnedCount", gain);
    // "stars" are paid as tickets: with 10 held and a gain of 5, the log shows 15.
    const GainType type = currency == "stars" ? GainType::TICKET : GainType::SEED;
    DB::Log("newgain", wallet::Held(type) + gain);
    co_await wallet::Change(type, gain);
}
} // namespace tov

#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Button;

// The shop's three tabs, and the videos that pay in the currency of the one shown.
class ShopPopup : public Component
{
public:
    struct Tab
    {
        // "stars", "seeds" or "energy".
        std::string name;
        Ref<Button> button;
        Ref<Object> panel;
    };

    void Open(const std::string& shopType);
    void ClicOnTab(const std::string& panelName);
    void ClicOnShowAds(int gain);
    Task<> AdsCallback(bool isWatched);
    Task<> UpdateBank(std::string currency);

    static inline Event<> OnAdsSuccess;

    std::vector<Tab> _tabs;
    Ref<Object> _enCoursPanel;

private:
    int _gain = 0;
    std::string _shopType;
};

// Opens and closes the shop for every feature, in any scene.
class ShopManager : public Current<ShopManager>
{
public:
    void Initialize();
    // On the tab "stars" or "seeds".
    void RequestShopOpening(const std::string& shopType);
    void RequestShopClosing();

    Ref<Object> _shopRoot;
    Ref<Button> _shopCloseButton;
    Ref<ShopPopup> _shopPopup;
};

ShopManager& AddShop(Object& root);
} // namespace tov

#pragma once

#include "game/kit/Kit.h"
#include "game/kit/UICustomPopup.h"
#include "game/player/EnumManager.h"

// The two popups that send the player where the next seeds, or the next building, can come from.
namespace tov
{
// Offers the hub or the shop. It gives way to a tutorial.
class NoMoreSeedPopup : public UICustomPopup
{
public:
    static Ref<NoMoreSeedPopup> Instance() { return _instance; }

    using UICustomPopup::Show;
    void Show(EnumManager::RewardType type);
    void PlayButtonClicked();
    void ShopButtonClicked();

    Ref<Label> _title;
    Ref<Label> _textContent;
    Ref<Image> _picture;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;

    static inline Ref<NoMoreSeedPopup> _instance;
    EnumManager::RewardType _currentType = EnumManager::RewardType::None;
};

enum class NoImpactPopup
{
    OpenInventory,
    OpenOrb,
    AccomplishMissions
};

// Shows one of three pages: place a building, open an orb, or do a mission.
class UINoImpact : public UICustomPopup
{
public:
    void SetPopupSelected(NoImpactPopup page) { popupSelected = page; }
    void Show(bool skipAnimation = false) override;

    NoImpactPopup popupSelected = NoImpactPopup::OpenInventory;
    std::map<NoImpactPopup, Ref<Object>> _pages;
};

void AddNoMoreSeedPopup(Object& scene);
UINoImpact& AddNoImpactPopup(Object& scene);
} // namespace tov

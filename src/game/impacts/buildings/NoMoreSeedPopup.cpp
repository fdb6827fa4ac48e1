/*
 * Fills, shows and closes two popups whose buttons lead on to other screens. One is dressed at
 * show time from a small table keyed by reward type; the type is remembered so that the shop
 * button can look up its tab in the same table. The other builds its pages once and, when shown,
 * turns on the one chosen beforehand. The two Add functions build the objects and wire the buttons
 * to the methods.
 */
#include "game/impacts/buildings/NoMoreSeedPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/hub/VezivuvManager.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
using RewardType = EnumManager::RewardType;

struct Shortage
{
    RewardType type;
    const char* picture;
    const char* titleId;
    const char* textId;
    // Null when the shop has none.
    const char* shopTab;
};

const Shortage* ShortageOf(RewardType type)
{
    // Static, because the caller gets a pointer into the array, which has to stay valid after the
    // return.
    static constexpr Shortage Shortages[] = {
        {RewardType::seeds, "daily/seeds_many", "ui_more_seed_title", "ui_more_seed_text", "seeds"},
        {RewardType::tickets, "daily/tickets_many", "ui_more_ticket_title", "ui_more_ticket_text", "stars"},
        {RewardType::orbCommune, "daily/orbs_two", "ui_more_orbs_title", "ui_more_orbs_text", nullptr}};
    const Shortage* shortage = std::ranges::find(Shortages, type, &Shortage::type);
    // A type without a row, such as None, gives null, and the callers test for it.
    return shortage != std::end(Shortages) ? shortage : nullptr;
}
} // namespace

void NoMoreSeedPopup::OnCreate()
{
    UICustomPopup::OnCreate();
    // The first one created keeps the place; a later one logs the error and destroys its own
    // object.
    if (!_instance)
    {
        _instance = this;
        return;
    }
    log::Error("NoMoreSeedPopup : a second instance is being created.");
    GetObject().Destroy();
}

void NoMoreSeedPopup::Show(RewardType type)
{
    // Refused before the type is stored, so a request during a tutorial leaves the popup as it
    // was.
    if (Tutorial_Manager::IsFlowRunning())
        return;
    _currentType = type;
    const Shortage* shortage = ShortageOf(type);
    _picture->SetSprite(shortage ? kit::SpriteNamed(shortage->picture) : nullptr);
    if (shortage)
    {
        SetTranslatedText(*_title, shortage->titleId);
        SetTranslatedText(*_textContent, shortage->textId);
    }
    Show();
}

void NoMoreSeedPopup::OnFixedUpdate()
{
    // Covers a tutorial that starts while the popup is open, which the test in Show can't catch.
    if (IsDisplayed() && Tutorial_Manager::IsFlowRunning())
        Hide(true);
}

void NoMoreSeedPopup::ShopButtonClicked()
{
    // Orbs have a row but no tab: for orbCommune the test fails at shopTab, and the click just
    // closes the popup.
    if (const Shortage* shortage = ShortageOf(_currentType); shortage && shortage->shopTab)
        ShopManager::Instance()->RequestShopOpening(shortage->shopTab);
    Hide();
}

void NoMoreSeedPopup::PlayButtonClicked()
{
    Hide();
    VezivuvManager::Instance()->OpenVezivuvGameSelectionUI();
}

void UINoImpact::Show(bool skipAnimation)
{
    // The pages are switched here and not in SetPopupSelected, so the choice has to be made before
    // the popup is shown; a change made while it is open waits for the next Show.
    for (const auto& [choice, page] : _pages)
        page->SetActive(choice == popupSelected);
    UICustomPopup::Show(skipAnimation);
}

void AddNoMoreSeedPopup(Object& scene)
{
    auto& popup = scene.AddChild("NoMoreSeeds").Add<NoMoreSeedPopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, {});
    popup._title = body.title;
    popup._picture = body.Icon("Picture", {}, 280);
    popup._textContent = body.Label("Message", kit::Style::Body);
    const kit::Box answers = body.Row("Answers");
    answers.Button("Shop", "p_shop_title", "ui/shop", kit::Tone::Blue)
        .Flexible()
        .OnClick(popup, &NoMoreSeedPopup::ShopButtonClicked);
    answers.Button("Play", "p_impacts_play", "ui/play").Flexible().OnClick(popup, &NoMoreSeedPopup::PlayButtonClicked);
}

UINoImpact& AddNoImpactPopup(Object& scene)
{
    auto& popup = scene.AddChild("NoImpact").Add<UINoImpact>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_no_impact_title");
    // The name completes the text ids: "orb" gives p_no_impact_text_orb and
    // p_no_impact_button_orb.
    const auto addPage = [&](NoImpactPopup choice, const std::string& name, std::string_view picture,
                             void (*action)()) {
        const kit::Box page = body.Column(name, 28);
        page.Icon("Picture", picture, 240);
        page.Label("Message", kit::Style::Body, "p_no_impact_text_" + name);
        // The action is captured by value, since the parameter is gone by the time of a click.
        page.Button("Go", "p_no_impact_button_" + name).OnClick(popup, [&popup, action] {
            action();
            popup.Hide();
        });
        popup._pages[choice] = page;
    };
    addPage(NoImpactPopup::OpenInventory, "inventory", "ui/hammer",
            [] { BuildMode_Manager::Instance()->Inventory()->OpenInventoryWithImpactFilter(); });
    addPage(NoImpactPopup::OpenOrb, "orb", "ui/orb_common", [] {
        Impact_SpawnedListDisplay::Instance()->FocusOrb();
        OrbsPopupManager::Instance()->ClickOnOrbCollectable();
    });
    addPage(NoImpactPopup::AccomplishMissions, "missions", "ui/clipboard",
            [] { Missions_Display::Instance()->OpenPopupMissions(); });
    return popup;
}
} // namespace tov

/*
 * Shows live donation totals and folds or unfolds the panel that holds them. Each counter listens
 * to one database value while it is enabled and writes the totals it receives into its label. The
 * panel has a summary counter for the folded state and a list with a counter for each cause for
 * the unfolded one; a click in the list points the summary at that cause and folds the list.
 * Folding goes through one toggle, which keeps the holders, text, arrow, broadcast and analytics
 * in step.
 */
#include "game/impacts/counts/Impact_GlobalCommunityDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "game/services/StringUtils.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/HideIfFlowStartedManager.h"

namespace tov
{
namespace
{
constexpr const char* SeeMore = "p_global_donation_see_more";

// An icon and its live total, as the first members of a row.
Impact_GlobalCommunityDisplay& AddCounter(kit::Box row, Impact::ImpactTypeEnum type)
{
    auto& counter = row.Add<Impact_GlobalCommunityDisplay>();
    counter._id = EnumName(type);
    row.Icon("Icon", Impacts_Manager::DataOf(type).Visuel, 72);
    counter._count = row.Text("Count", kit::Style::Number, "0")->SetWrap(false);
    return counter;
}
} // namespace

void Impact_GlobalCommunityDisplay::Subscribe()
{
    // Drops the former listener and handler first, so that a repeated call, as from ChangeID on a
    // live display, leaves just one of each.
    Unsubscribe();
    // Ends the listening before the account is deleted.
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(*this,
                                                                         &Impact_GlobalCommunityDisplay::Unsubscribe);
    _listener = CloudDatabase::Child(DatabaseNode::Communaute, "real_donations/" + _id)
                    .OnValue(*this, [this](const Snapshot& total) {
                        _count->SetText(text::GroupDigits(total.GetValue().AsInt64()));
                    });
}

void Impact_GlobalCommunityDisplay::Unsubscribe()
{
    // The app manager may already be gone when this is disabled; the listener is removed either
    // way.
    if (const Ref<AppManager> app = AppManager::Instance())
        app->AuthManager()->OnInstantBeforeDeleteUser.Remove(*this);
    _listener.Remove();
}

void Impact_GlobalCommunityDisplay::ChangeID(const std::string& id)
{
    _id = StringUtils::RemoveDiacritics(id);
    // A display that isn't live just keeps the id; OnEnable subscribes with it later.
    if (IsLive())
        Subscribe();
    if (const auto type = Impact::TypeNamed(_id); type && Objectives_Manager::Instance())
        Objectives_Manager::Instance()->ChangeSelectedImpact(*type);
}

void Impact_GlobalCommunityDisplayManager::OnCreate()
{
    for (Event<>* event :
         {&App_Broadcast::OnSeedGiven, &App_Broadcast::On3dFocused, &HideIfFlowStartedManager::OnFlowStart})
        event->Add(*this, &Impact_GlobalCommunityDisplayManager::CloseFullDonationHolder);
}

void Impact_GlobalCommunityDisplayManager::ToggleFullDonationsHolder()
{
    // Tells the state after this call: an active list means that the click folds it, so true
    // stands for the closing case in all the lines below.
    const bool isMinimised = _fullDonationsHolder->IsActive();
    _minimiseHolder->SetActive(isMinimised);
    _fullDonationsHolder->SetActive(!isMinimised);
    KeepTranslated(*_seeMoreText, isMinimised ? SeeMore : "p_global_donation_see_less");
    // The picture points up, so -1 turns it downwards for the folded panel, which is also how
    // AddCommunityPanel starts it.
    _seeMoreButtonTransform->SetScale({1, isMinimised ? -1 : 1, 1});
    App_Broadcast::Broadcast(isMinimised ? BroadcastType::onObjectifCommunityClosed
                                         : BroadcastType::onObjectifCommunityOpened);
    LogAnalytics("UIRealImpactLittlePopUpInteracted",
                 {{AnalyticsParameters::Action, isMinimised ? "closed" : "opened"}});
}

void Impact_GlobalCommunityDisplayManager::CloseFullDonationHolder()
{
    // Without the test, a donation made while the list is folded would open it.
    if (_fullDonationsHolder->IsActive())
        ToggleFullDonationsHolder();
}

kit::Box AddCommunityPanel(kit::Box mainUi)
{
    using Manager = Impact_GlobalCommunityDisplayManager;
    const kit::Box panel =
        mainUi.Card("Community", kit::Tone::Cream).Pin(Align::Top, {0, -180}).Width(680).Fit(Axes::Vertical);
    panel.AsColumn(0, {24, 8, 16, 12}).Id("community_panel");
    panel.Root().Add<KeepClear>();
    auto& manager = panel.Add<Manager>();
    const kit::Box header = panel.Row("Header", 12).Height(84);
    const kit::Box summary = header.Row("Summary", 10).Fit(Axes::Horizontal);
    auto& shown = AddCounter(summary, Impact::ImpactTypeEnum::reforestation);
    manager._minimiseHolder = summary;
    header.Label("Together", kit::Style::Note, "p_community_together").Flexible().Aligned(Align::Left);

    const auto more = header.Hotspot("More").Size(200, 84).OnClick(manager, &Manager::ToggleFullDonationsHolder);
    more.GetRect()._touchMargin = 10;
    manager._seeMoreText = more.Label("Text", kit::Style::Note, SeeMore).Stretch({0, 0, 60, 0}).Aligned(Align::Right);
    const kit::Box arrow = more.Picture("Arrow", "ui/arrow_up").CenterOn(Align::Right, {-28, 0}, {44, 44});
    arrow.Root().SetScale({1, -1, 1}).Require<Image>()._color = palette::Wood;
    manager._seeMoreButtonTransform = arrow;

    // Starts hidden with the summary shown, the pair of states that the toggle swaps.
    const kit::Box all = panel.Column("All", 0).Hidden();
    manager._fullDonationsHolder = all;
    for (const auto type : EnumValues<Impact::ImpactTypeEnum>())
    {
        // The type is copied, since the loop variable is gone by the time of a click.
        const auto row = all.Hotspot(EnumName(type)).Height(100).AsRow(14).OnClick(manager, [&manager, &shown, type] {
            shown.ChangeID(EnumName(type));
            // ChangeID replaces the total but not the picture; the name is the one that AddCounter
            // gave the icon.
            shown.GetObject().Find("Icon")->Require<Image>().SetSprite(
                kit::SpriteNamed(Impacts_Manager::DataOf(type).Visuel));
            manager.CloseFullDonationHolder();
        });
        AddCounter(row, type);
        row.Label("What", kit::Style::Note, "p_global_donation_" + EnumName(type) + "_name")
            .Flexible()
            .Aligned(Align::Left);
    }
    return panel;
}
} // namespace tov

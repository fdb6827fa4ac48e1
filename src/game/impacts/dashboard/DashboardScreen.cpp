/*
 * Builds the dashboard, with its buttons, its row of cause tabs and its three pages, and stores
 * the parts that Dashboard_Manager later fills in. A choice of cause goes two ways through the
 * Chosen event: to the manager, which loads the numbers, and to a component here that changes the
 * look of the donations page. The cause tabs are made before the pages, because the donations page
 * reads the current cause while it is being built. The order and names of the pages matter too,
 * since the first one starts open and the manager switches pages by name.
 */
#include "game/impacts/dashboard/Dashboard_Manager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/startup/IslandScene.h"
#include "game/impacts/counts/CauseTabs.h"
#include "game/impacts/counts/Impact_InfoDisplay.h"
#include "game/impacts/dashboard/Impact_LeaderboardDisplayHolder.h"
#include "game/impacts/objectives/ObjectivesScreen.h"
#include "game/impacts/objectives/Objectives_Display.h"
#include "game/island/avatar/CharacterCustomization.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/hud/UIRessourceCounter.h"
#include "game/player/levels/LevelItem2D.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
using kit::Style;

// Dresses the page of donations in the pictures, colours and captions of the chosen cause.
class Home_ImpactIcon : public Component
{
public:
    // The id has to name a cause, since value() throws on an empty optional. The tabs meet this:
    // they are built without an id for all, so their ids come from EnumName.
    void Show(const std::string& impactId)
    {
        const Impacts_Manager::ImpactData& look = Impacts_Manager::DataOf(Impact::TypeNamed(impactId).value());
        KeepTranslated(*_yourImpactInfoText, "p_global_donation_" + impactId + "_name");
        KeepTranslated(_rankInfoText->SetColor(look.SecondTextColor), "p_dashboard_rank_" + impactId);
        for (const Ref<Label>& figure : _figures)
            figure->SetGradient(look.FirstTextColor, look.SecondTextColor);
        _land->SetSprite(kit::SpriteNamed(look.CongratsBackgroundVisuel));
        _icon->SetSprite(kit::SpriteNamed(look.Visuel));
        for (const Ref<Image>& disc : _discs)
            disc->SetSprite(kit::SpriteNamed(look.ButtonVisuel));
    }

    Ref<Label> _yourImpactInfoText;
    Ref<Label> _rankInfoText;
    std::vector<Ref<Label>> _figures;
    Ref<Image> _land;
    Ref<Image> _icon;
    std::vector<Ref<Image>> _discs;
};

void AddProgression(kit::Box page, Dashboard_Manager& dashboard)
{
    const kit::Box card = page.Card("Profile").Height(280);
    const auto avatar = card.Hotspot("Character").Pin(Align::Left, {20, 4}, {240, 240});
    // Its click is wired in Dashboard_Manager::Initialize and opens the avatar page.
    dashboard._characterButton = avatar;
    avatar.Shape("Disc", palette::Sky.WithAlpha(0.4f), Image::FullyRound);
    dashboard._portrait = avatar.Picture("Portrait", {});
    const kit::Box texts = card.Column("Texts", 4).Stretch({290, 26, 36, 26});
    // Rich text is off, so that markup in a player's name is shown as typed.
    dashboard._characterName =
        texts.Label("Name", Style::Heading).Height(84).Aligned(Align::Left)->SetFontSize(64).SetRich(false);
    AddLevelItem2D(texts);

    dashboard._objectifDisplay = AddObjectiveCard(page, "solo");
    // Left empty here; ShowDailyMission puts a row in it or shows the note below instead.
    dashboard._missionContentHolder = page.Column("Daily");
    dashboard._noMissionNote = page.Label("NoDaily", Style::Note, "p_dashboard_no_daily").Height(150);
}

void AddDonations(kit::Box page, Dashboard_Manager& dashboard, CauseTabs& causes)
{
    auto& look = page.Add<Home_ImpactIcon>();
    auto& display = page.Add<Impact_YourImpactHomeDisplay>();
    dashboard._playerImpactDisplay = display;
    look._land = page.Picture("Land", {}).Height(330);

    const kit::Box cards = page.Row("Figures", 20);
    // The label members come in by reference and are set here, which spreads one card's parts over
    // two components: the figure goes to the display, the caption to the look.
    const auto addCard = [&](std::string name, std::string_view icon, std::string initial, Ref<Label>& figure,
                             Ref<Label>& caption) {
        const kit::Box card = cards.Card(std::move(name)).Flexible().Height(350).AsColumn(-4, {16, 20, 16, 16});
        const auto disc = card.Icon("Disc", {}, 130);
        look._discs.push_back(disc);
        figure = card.Text("Figure", Style::Number, std::move(initial))->SetFontSize(84);
        look._figures.push_back(figure);
        caption = card.Label("Caption", Style::Note).Height(84);
        return disc.Picture("Icon", icon).Stretch(22);
    };
    // The icon is kept for this card alone, because it follows the cause while the trophy stays.
    look._icon = addCard("RealCount", {}, "0", display._specificImpactCountText, look._yourImpactInfoText);
    addCard("CauseRank", "ui/trophy", "#--", display._specificRankText, look._rankInfoText);
    AddTotalFigures(page.Card("Total"), display);

    auto& board = AddDonorLeaderboard(dashboard.GetObject());
    page.Button("Leaderboard", "p_donors_title", "ui/trophy", kit::Tone::Blue).OnClick(board, [&board, &causes] {
        // Read at the click, so the board opens for the cause chosen then.
        board.ClicOnLeaderboard(causes.Current());
    });
    // The captions have no text until now, and the tab marked at the start raised no event.
    look.Show(causes.Current());
    causes.Chosen.Add(look, &Home_ImpactIcon::Show);
}
} // namespace

Dashboard_Manager& AddDashboard(IslandScene& scene)
{
    auto& dashboard = scene.root.AddChild("Dashboard").Add<Dashboard_Manager>();
    scene.leftButtons.IconButton("DashboardButton", "avatar/hat")
        .Id("dashboard_button")
        .OnClick(dashboard, &Dashboard_Manager::ClicOnMaison);
    // The level on the counters opens the same profile, where the level and its xp are shown.
    if (const Ref<CurrencyHolderCanvas> counters = CurrencyHolderCanvas::Instance())
        if (const Ref<UIRessourceCounter> level = counters->GetCounter(GainType::XP))
            if (auto* button = level->GetObject().Get<Button>())
            {
                button->Clicked.Add(dashboard, &Dashboard_Manager::ClicOnMaison);
                button->SetInteractable(true);
                // Kept for OnDestroy, which makes the button inert when the dashboard goes.
                dashboard._levelButton = *button;
            }

    const auto body =
        kit::Dialog(dashboard.GetObject(), "Canvas", "p_dashboard_title", {.tone = kit::Tone::Violet, .height = 1500});
    body.AsColumn(20, {50, 96, 50, 50});
    kit::AddCloseButton(body).Id("dashboard_close_button").OnClick(dashboard, &Dashboard_Manager::ClicOnClose);
    dashboard.MaisonPanel = body.canvas;

    const kit::Box tabs = body.Row("Tabs", 16);
    CauseTabs& causes = AddCauseTabs(body);
    causes.Chosen.Add(dashboard, &Dashboard_Manager::UpdateSelectedImpactDisplay);
    dashboard._causeTabs = causes.GetObject();
    const auto addPage = [&](const std::string& name) {
        const auto button = tabs.Tab(name, "p_dashboard_tab_" + name).Id("dashboard_tab_" + name);
        button.OnClick(dashboard, [&dashboard, name] { dashboard.SwitchPanel(name); });
        const kit::Box page = body.Area(name + "Page").Flexible();
        // The map is empty just for the first page, so progression starts open with its tab
        // chosen. The entry is added after both tests; added earlier, it would leave no page open.
        page.Root().SetActive(dashboard._tabs.empty());
        kit::TabLook::Of(*button).SetChosen(dashboard._tabs.empty());
        dashboard._tabs[name] = {button, page};
        return page;
    };
    AddProgression(addPage("progression").AsColumn(20), dashboard);
    AddDonations(addPage("dons").AsColumn(20), dashboard, causes);
    dashboard._characterCustomization = BuildCustomization(addPage("avatar"));
    return dashboard;
}
} // namespace tov

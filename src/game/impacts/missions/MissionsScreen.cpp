/*
 * Builds the missions popup, the template of its rows and the side button that opens it. The
 * builders create the widgets and store them in the fields of Missions_Display and
 * Missions_Item2D, which fill and switch them later. Two small handlers keep the end-of-day view
 * in step with the player's level: one hides the countdown beside a waiting chest, the other picks
 * the texts whenever the view is enabled. The fields have to be filled before
 * Missions_Display::Initialize runs, since it uses the tabs, the panels and the buttons.
 */
#include "game/impacts/missions/MissionsScreen.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/startup/IslandScene.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/impacts/missions/ClaimableMissions.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/missions/Missions_Item2D.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/PlayerManager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
using kit::Style;
using MissionType = Missions_Mission::MissionType;

namespace
{
// A newcomer's countdown tells when the next chest comes, which is wrong while one waits to be claimed: it steps aside
// for as long as the chest is shown.
class CountdownToTheNextChest : public Component
{
public:
    explicit CountdownToTheNextChest(Object& countdown) : _countdown(countdown) {}

private:
    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(true); }
    void Show(bool shown)
    {
        // The countdown may be destroyed before the chest is disabled, hence the test. From
        // FirstDailyLevel on, the condition holds in both cases and the countdown stays: at level
        // 4 an enabled chest hides it, at level 5 it does not.
        if (_countdown)
            _countdown->SetActive(shown || PlayerLevel() >= Missions_Creator::FirstDailyLevel);
    }

    Ref<Object> _countdown;
};

// The returned node stands for both the time label and the whole row, so a caller can assign it to
// a text field and to a panel field alike.
kit::Node<Label> AddCountdown(const kit::Box& parent, std::string name)
{
    const kit::Box row = parent.Row(std::move(name), 14).Height(70);
    row.Icon("Clock", "ui/clock", 60);
    row.Label("Caption", Style::Note, "p_missions_next")->SetFontSize(40).SetWrap(false);
    const auto time = row.Text("Time", Style::Number, "-").Width(230).Aligned(Align::Left);
    time->SetFontSize(44).SetWrap(false);
    return {*time, row.Root(), row.Root()};
}

void AddChest(const kit::Box& stage, Missions_Display& popup)
{
    // Starts hidden: Missions_Display::DisplayEndOfDaily shows it once it knows that today's chest
    // is still unclaimed.
    const auto chest = stage.Card("Chest").Stretch({30, 0}).Hidden();
    chest.Add<kit::PopIn>();
    const auto rays = chest.Picture("Rays", "ui/rays").CenterOn(Align::Center, {0, 90}, {560, 560});
    rays->_color = palette::Gold;
    rays.Add<Rotate_Object>(Rotate_Object::Axes::Z, -20);
    chest.Picture("Picture", "ui/chest")
        .CenterOn(Align::Center, {0, 90}, {320, 320})
        .Add<Animator>()
        .Add("Wiggle", Clip::Looping(1.4f).Sway("", {0, 0, 4}, 2).Breathe("", Vec3(0.04f)));
    popup._endOfDailyChestPanel = chest;
    popup._endOfDailyClaimBtn = chest.Button("ClaimChest", "p_missions_claim", "ui/orb_rare")
                                    .Pin(Align::Bottom, {0, 44}, {480, 136})
                                    .Id("missions_chest_button");
    // Enabled together with the chest, and disabled again by the click that claims it.
    popup._endOfDailyClaimBtn->SetInteractable(false);
}

void AddEndOfDaily(const kit::Box& page, Missions_Display& popup)
{
    // Stretched over the page rather than placed in its column, so it lies over the list and takes
    // no room from it while hidden.
    const kit::Box view = page.Column("EndOfDaily", 20, {0, 30, 0, 0}).Stretch().Hidden();
    popup._endOfDailyPanel = view;
    const auto heading = view.Label("Heading", Style::Heading).Height(150);
    const kit::Box stage = view.Area("Stage").Flexible();
    stage.Picture("Glow", "ui/glow").CenterOn(Align::Center, {}, {640, 640});
    stage.Picture("Rest", "ui/clipboard").CenterOn(Align::Center, {}, {360, 360});
    AddChest(stage, popup);
    const auto countdown = AddCountdown(view, "Countdown");
    popup._endOfDailyTimerText = countdown;
    // Added to the chest itself, because it is the chest's being enabled or disabled that must
    // move the countdown.
    popup._endOfDailyChestPanel->Add<CountdownToTheNextChest>(countdown.Root());

    // A newcomer sees this view too, having no dailies yet: what comes at the next day is then only the chest.
    const Ref<Label> caption = countdown.Root().FindBelow("Caption")->Require<Label>();
    // The level is read at each activation, so a player who reaches FirstDailyLevel gets the other
    // texts the next time the view is enabled.
    view.Add<EnableHandler>()._onActivated.Add(*heading, [&heading = *heading, &caption = *caption] {
        const bool hasDailies = PlayerLevel() >= Missions_Creator::FirstDailyLevel;
        KeepTranslated(heading, hasDailies ? "p_missions_all_done" : "p_missions_daily_locked");
        KeepTranslated(caption, hasDailies ? "p_missions_next" : "p_missions_next_chest");
    });
}

void AddSideButton(const kit::Box& column, Missions_Display& popup)
{
    const auto button = column.IconButton("MissionsButton", "ui/clipboard")
                            .Id("missions_button")
                            .OnClick(popup, &Missions_Display::OpenPopupMissions);
    const auto badge = button.Badge().Hidden();
    badge.Add<kit::PopIn>();
    // The counter sits on the button and not on the badge, which is inactive at zero. It raises
    // Changed only when the count differs from the last one, and it starts from 0, which matches
    // the hidden badge.
    button.Add<ClaimableMissions>().Changed.Add(*badge, [&label = *badge, &disc = badge.Root()](int count) {
        label.SetText(std::to_string(count));
        disc.SetActive(count > 0);
    });
}
} // namespace

void BuildMissionRow(Object& row)
{
    auto& item = row.Add<Missions_Item2D>();
    const auto card = kit::Box(row).Height(200).Card("Card");
    item._icon = card.Picture("Icon", {}).Pin(Align::Left, {22, 4}, {124, 124});

    // The insets keep the text off its neighbours: the icon ends at 22 + 124 = 146, left of 164,
    // and on the right the reward takes 14 + 228 = 242 and the button 22 + 212 = 234, both within
    // 250.
    const auto description = card.Label("Description", Style::Heading).Stretch({164, 12, 250, 90}).Aligned(Align::Left);
    description->SetFontSize(42).SetLineSpacing(0.9f);
    item._description = description;
    // Its top is 32 + 50 = 82 above the bottom edge, just under the description, which stops at
    // 90.
    const auto gauge = card.Gauge("Progress").Dock(Edge::Bottom, 50, {164, 0, 254, 32});
    item._slider = gauge;
    item._count = gauge.Label("Count", Style::Caption);

    const kit::Box reward = card.Row("Reward", 10).Pin(Align::TopRight, {-14, -12}, {228, 62});
    item._rewardXPText = reward.Label("Xp", Style::Number)->SetFontSize(38).SetWrap(false).SetColor(palette::Blue);
    item._prizeIcon = reward.Icon("Prize", {}, 56);
    const auto claim = card.Button("Claim", "p_missions_claim")
                           .Pin(Align::BottomRight, {-22, 22}, {212, 102})
                           .OnClick(item, &Missions_Item2D::ClicOnClaim);
    kit::ButtonLook::Of(*claim)._caption->SetFontSize(44);
    item._claimBtn = claim;
}

Missions_Display& AddMissionsPopup(IslandScene& scene)
{
    Object& host = scene.root.AddChild("Missions");
    auto& popup = host.Add<Missions_Display>();
    const kit::PopupFrame body = kit::Dialog(host, "MissionsPopup", "p_missions_title",
                                             {.width = 980, .height = 1290, .order = kit::order::Popup});
    // The component lives on the host, and this canvas is the part that is shown and hidden.
    popup._missionsPanel = body.canvas;
    popup._closeBtn = kit::AddCloseButton(body).Id("missions_close_button");

    const kit::Box tabs = body.Row("Tabs", 16);
    // Missions_Display compares the enum names of these types with its panel names, so the type
    // given here decides which panel a tab opens.
    popup._navButtons = {{MissionType::daily, tabs.Tab("DailyTab", "p_missions_daily").Id("missions_daily_tab")},
                         {MissionType::achievement,
                          tabs.Tab("AchievementsTab", "p_missions_achievements").Id("missions_achievements_tab")}};

    const kit::Box page = body.Column("Page", 14).Flexible();
    const auto list = page.List("List").Flexible().Id("missions_list");
    popup._missionsSpawner = list.Content();
    popup._missionTemplate = BuildMissionRow;
    // Both panels share one list, so without this the new rows would appear at the scroll position
    // of the old ones.
    for (const Missions_Display::NavButton& tab : popup._navButtons)
        tab.Btn->Clicked.Add(*list, &ScrollView::ScrollToTop);
    const auto countdown = AddCountdown(page, "Running");
    popup._runningDailyTimerPanel = countdown;
    popup._runningDailyTimerText = countdown;
    AddEndOfDaily(page, popup);

    AddSideButton(scene.rightButtons, popup);
    return popup;
}
} // namespace tov

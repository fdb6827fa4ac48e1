/*
 * Builds the orbs popup of the island, with one card for common orbs and one for rare ones, the
 * button that opens it, and the opening scene it leads to. The builders make widgets and store
 * references to them in OrbsPopupManager, which does the work behind them. AddOrbs ties it
 * together and returns that manager.
 */
#include "game/impacts/orbs/OrbScreens.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/startup/IslandScene.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/kit/MotionWidgets.h"
#include "game/services/App_Broadcast.h"

namespace tov
{
using kit::Style;
using kit::Tone;

namespace
{
struct SideLook
{
    const char* icon;
    const char* titleId;
    Color color;
    // The start of its buttons' registry ids.
    std::string id;
};

// Builds one kind's card and leaves its count, price and buttons in the side, for the manager to
// update. The side has to outlive no widget here, as only references to the widgets are put into
// it.
void AddSide(const kit::Box& row, OrbsPopupManager::Side& side, const SideLook& look)
{
    const auto card = row.Card(side.orbId).Flexible().AsColumn(16, {26, 24, 26, 36});
    card.Label("Name", Style::Heading, look.titleId).Height(64);

    const kit::Box stage = card.Area("Stage").Height(300);
    const auto rays = stage.Picture("Rays", "ui/rays").CenterOn(Align::Center, {}, {380, 380});
    rays->_color = look.color;
    rays.Add<Rotate_Object>(Rotate_Object::Axes::Z, -14);
    stage.Picture("Orb", look.icon)
        .CenterOn(Align::Center, {}, {240, 240})
        .Add<Animator>()
        .Add("Float", Clip::Looping(2.4f).Bob("", {0, 9, 0}).Sway("", {0, 0, 5}, 1, 0.25f));
    const auto disc =
        stage.Shape("Owned", palette::Night, Image::FullyRound).CenterOn(Align::Center, {104, -96}, {110, 84});
    side.count = disc.Text("Count", Style::Overlay, "0");

    // The look's id starts the registry id, so "orb_common" gives "orb_common_open_button", and
    // the two cards' buttons can be told apart.
    const auto pay = card.Button("Pay", "p_orbe_open").Id(look.id + "_open_button");
    // The price goes into the button's own row, next to its text.
    const auto cost = kit::Box(*pay.Content().Find("Row")).Amount("Cost", "ui/ticket", Style::Overlay, 68);
    side.payButton = pay;
    side.costText = cost;
    side.adsButton =
        card.Button("Video", "p_orbe_free", "ui/video", Tone::Violet).Height(120).Id(look.id + "_video_button");
    side.shopButton = card.Button("Shop", "p_orbe_shop", "ui/shop", Tone::Blue).Height(120);
}

void AddSideButton(const kit::Box& column, OrbsPopupManager& orbs)
{
    const auto button = column.IconButton("OrbsButton", "ui/orb_common")
                            .Id("orbs_button")
                            .OnClick(orbs, &OrbsPopupManager::ClickOnOrbCollectable);
    const auto badge = button.Badge().Hidden();
    badge.Add<kit::PopIn>();
    // The listener is tied to the badge's label and holds references to the label and its disc. A
    // count of 3 shows "3", and a count of 0 hides the disc with its text.
    orbs.OnPopulated.Add(*badge, [&label = *badge, &disc = badge.Root()](int count) {
        label.SetText(std::to_string(count));
        disc.SetActive(count > 0);
    });
}
} // namespace

OrbsPopupManager& AddOrbs(IslandScene& scene)
{
    Object& host = scene.root.AddChild("Orbs");
    auto& orbs = host.Add<OrbsPopupManager>();
    const kit::PopupFrame body = kit::Dialog(host, "OrbsPopup", "p_orbe_title",
                                             {.tone = Tone::Violet, .width = 980, .order = kit::order::Popup});
    // The button has two listeners: one has the manager handle the closing, the other broadcasts
    // the same message that the scene's back button sends.
    kit::AddCloseButton(body).Id("orbs_close_button").OnClick(orbs, &OrbsPopupManager::ClickOnClose).OnClick(orbs, [] {
        App_Broadcast::Broadcast(BroadcastType::onOrbSceneClosed);
    });
    orbs._orbsInventory = body.canvas;
    orbs._message = body.Label("Message", Style::Body).Height(120);
    const kit::Box sides = body.Row("Sides", 24);
    // The side's orbId is read while its card is built, so the manager must have set it by then.
    AddSide(sides, orbs._common, {"ui/orb_common", "p_orbe_common", palette::Violet, "orb_common"});
    AddSide(sides, orbs._rare, {"ui/orb_rare", "p_orbe_rare", palette::Gold, "orb_rare"});

    // The scene is added under the same host as the popup.
    orbs._orbScene = AddOrbScene(host);
    orbs._islandUI = scene.mainUi;
    // Looked up by name, so the build controls must already be in the scene's tree when the orbs
    // are added.
    orbs._buildUI = scene.root.FindBelow("BuildControls");
    AddSideButton(scene.rightButtons, orbs);
    return orbs;
}
} // namespace tov

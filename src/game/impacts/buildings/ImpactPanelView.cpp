/*
 * Builds the panel at the bottom of the island's screen, with a card for the chosen building and
 * one for having none, and the dialogs that belong to it. The builders place widgets and store
 * references to them in Impact_SpawnedListDisplay, whose methods answer the taps. So panel and
 * manager are created before the widgets that are entered in them. Both cards start hidden.
 */
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/impacts/buildings/Impact_CongratsDisplay.h"
#include "game/impacts/buildings/Impact_InstantiateImpactObjectPopup.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/buildings/NoMoreSeedPopup.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

// Centred 146 from the card's right edge and 244 wide, the place reaches 268 inwards, which the
// name's right margin of 280 and the gauge's of 310 leave free. Change them together.
void AddGiveButton(kit::Box card, Impact_SpawnedListDisplay& panel)
{
    const kit::Box place = card.Area("GivePlace").CenterOn(Align::Right, {-146, 6}, {244, 168}).Id("impact_give");
    panel._give = GiveButton::AddTo(place, {244, 168});
    // The animator sits on the place rather than on the button, so the clips move button and
    // sparkles together.
    panel._giveAnimator = place.Add<Animator>()
                              .Add("anim_button_give_seed_base", Clip::Looping(1.6f).Breathe("", {0.025f, 0.025f, 0}))
                              .Add("anim_button_give_seed_levelMax",
                                   Clip::Looping(0.9f).Breathe("", {0.06f, 0.06f, 0}).Sway("", {0, 0, 2}));
    panel._levelUpParticleSystem =
        particles::Add(place.Root(), "Sparkles", particles::Sparkle(palette::Gold, {2.6f, 1.8f, 0}, 12)).GetObject();

    const kit::Box corner = card.Area("MoreSeedsPlace").CenterOn(Align::TopRight, {-34, -6}, {76, 80});
    const auto more = corner.IconButton("MoreSeeds", "ui/plus", Tone::Red).CenterOn(Align::Center, {}, {64, 70});
    // Easier to hit, yet not over the caption of Give beside it.
    more.GetRect()._touchMargin = 6;
    more.OnClick(panel, [] { NoMoreSeedPopup::Instance()->Show(EnumManager::RewardType::seeds); });
    panel._noMoreSeedsButtons = {more};
    panel._noMoreSeedsTutoButton = corner.Area("Twin").Id("impact_no_more_seeds");
}

kit::Box AddBuildingCard(kit::Box area, Impact_SpawnedListDisplay& panel)
{
    const kit::Box container = area.Area("Building");
    // The side margins of 100 make room for the arrows: 86 wide and 4 from the edge, they end at
    // 90, and their touch margin of 8 takes them to 98, just short of the card.
    const kit::Box card = container.Panel("Card", Tone::Cream).Stretch({100, 0}).Id("impact_card");
    auto& pointer = card.Add<PointerEvents>();
    pointer.Down.Add(panel, &Impact_SpawnedListDisplay::OnPointerDown);
    pointer.Up.Add(panel, &Impact_SpawnedListDisplay::OnPointerUp);

    // Ends 222 from the left edge (112 + 110), so the name's left margin of 226 clears it.
    const auto picture = card.Hotspot("Picture").CenterOn(Align::Left, {112, 22}, {220, 220});
    panel._impactRenderButton = picture;
    panel._impactRender = picture.Picture("Render", {});
    panel._collectableName = card.Label("Name", Style::Heading)
                                 .Dock(Edge::Top, 104, {226, 14, 280, 0})
                                 ->SetFontSize(44)
                                 .SetLineSpacing(0.85f);
    const auto gauge = card.Gauge("Level").Dock(Edge::Bottom, 52, {230, 0, 310, 44});
    panel._levelGauge = gauge;
    panel._collectableLevel = gauge.Label("Text", Style::Caption)->SetFontSize(32).SetWrap(false);
    // AddImpactBuildings finds this picture by its name, NextOrb, so the two must change together.
    // Its sprite is left empty here.
    gauge.Picture("NextOrb", {}).CenterOn(Align::Right, {}, {62, 62});
    AddGiveButton(card, panel);

    panel._leftButton =
        container.IconButton("Previous", "ui/arrow_left", Tone::Blue).Pin(Align::Left, {4, 0}, {86, 130});
    panel._rightButton =
        container.IconButton("Next", "ui/arrow_right", Tone::Blue).Pin(Align::Right, {-4, 0}, {86, 130});
    for (const Ref<Button>& arrow : {panel._leftButton, panel._rightButton})
        arrow->GetRect()._touchMargin = 8;
    return container.Hidden();
}

kit::Box AddEmptyCard(kit::Box area, Impact_SpawnedListDisplay& panel)
{
    const kit::Box card = area.Panel("Empty").Stretch({100, 0}).AsRow(20, {44, 16, 30, 30});
    card.Label("Text", Style::Heading, "p_impacts_empty").Flexible()->SetFontSize(42);
    // The popup is read through the panel at the moment of the tap, because AddImpactBuildings
    // sets _uiNoImpact after this card is built.
    const auto button = card.BlankButton("FindBuilding", Tone::Green).Size(190, 150).OnClick(panel, [&panel] {
        panel.UpdateCollectableDisplay();
        panel._uiNoImpact->Show();
    });
    panel._impactEmptyButton = button;
    panel._impactEmptyButtonIcon = button.Icon("Icon", {}, 104);
    return card.Hidden();
}
} // namespace

void AddImpactBuildings(IslandScene& scene)
{
    auto& manager = scene.root.AddChild("Impacts").Add<Impacts_Manager>();
    scene.manager._impacts_Manager = manager;

    const kit::Box area = scene.mainUi.Area("ImpactPanel").Pin(Align::Bottom, {0, 280}, {1050, 214}).Id("impact_panel");
    area.Root().Add<KeepClear>();
    auto& panel = area.Add<Impact_SpawnedListDisplay>();
    scene.manager._impactListDisplay = panel;
    panel._currentImpactCanvas = area.GetGroup();
    panel._impactListContainer = AddBuildingCard(area, panel);
    panel._impactListEmptyContainer = AddEmptyCard(area, panel);
    panel._orbRewardParent = scene.mainUi.Area("OrbRewards");
    // Has to follow AddBuildingCard, which creates NextOrb; before it the search would find
    // nothing.
    manager._orbeImage = area.Root().FindBelow("NextOrb")->Require<Image>();

    panel.ImpactPopUpButton =
        scene.bottomRight.IconButton("Causes", "ui/seed", Tone::Orange, "p_impacts_button").Id("impact_list_button");
    // The dialogs hang from the scene's root, while the panel and the orb rewards lie in the main
    // UI.
    panel._instantiateImpactObjectPopup = AddBuildingList(scene.root);
    manager.CongratsDisplay = AddCongratulations(scene.root);
    panel._uiNoImpact = AddNoImpactPopup(scene.root);
    AddNoMoreSeedPopup(scene.root);
}
} // namespace tov

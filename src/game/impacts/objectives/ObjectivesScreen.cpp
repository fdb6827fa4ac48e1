/*
 * Builds the objectives' user interface: the popup with its two ladders, the foldable card of the
 * main screen, and cards for other screens. The builders create the widgets and store them in the
 * fields of the display components, which fill them in later. DressCard, AddProgress and AddChest
 * are shared, so a change to them shows in several places. AddObjectives ties it together and
 * returns the manager.
 */
#include "game/impacts/objectives/ObjectivesScreen.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/startup/IslandScene.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/impacts/counts/CauseTabs.h"
#include "game/impacts/objectives/Objectives_Display.h"
#include "game/impacts/objectives/Objectives_Interface.h"
#include "game/impacts/objectives/Objectives_Manager.h"

namespace tov
{
using kit::Style;

namespace
{
// The chest, which hops and sparkles while it can be opened.
kit::Box AddChest(const kit::Box& parent, Objectives_Display& card)
{
    const auto button = parent.Hotspot("Chest").OnClick(card, &Objectives_Display::HandlerReward);
    // The chest starts inert, until its card has a reward to offer.
    button->SetInteractable(false);
    card._rewardButton = button;
    card._chest = button.Picture("Picture", "ui/chest");

    ParticleSettings glitter = particles::Sparkle(palette::Gold, {1.5f, 1.3f, 0}, 12);
    // The particles must not start by themselves when the card appears; UIAnimationWithParticules
    // holds them together with the animator.
    glitter.playsWhenShown = false;
    auto& sparkle = button.Add<UIAnimationWithParticules>();
    sparkle._particles = {particles::Add(button.Root(), "Glitter", glitter)};
    // The clips find what they move by name, so "Picture" must stay the name of the chest's image
    // above.
    sparkle._animator =
        button.Add<Animator>()
            .Add("anim_Stop", {})
            .Add("anim_Play", Clip::Looping(0.9f).Sway("Picture", {0, 0, 7}, 2).Breathe("Picture", Vec3(0.08f)));
    return button;
}

// The margins come from the caller, as the gauge has to stay clear of a disc and a chest whose
// sizes differ between a card and a row.
void AddProgress(const kit::Box& parent, Objectives_Display& card, Margins margins)
{
    const auto gauge = parent.Gauge("Progress").Dock(Edge::Bottom, 48, margins);
    card._currentObjectifSlider = gauge;
    card._currentObjectifSliderText = gauge.Label("Count", Style::Caption);
}

// The margins follow from the neighbours. The disc ends at 24 + 170 = 194, so the texts start at
// 218; the chest takes 28 + 164 = 192 on the right, so they stop at 210. Moving or resizing either
// one means changing these too.
void DressCard(const kit::Node<Image>& face, Objectives_Display& card)
{
    card._mainBackground = face;
    const auto disc = face.Shape("Disc", palette::White, Image::FullyRound).Pin(Align::Left, {24, 4}, {170, 170});
    card._impactIcon = disc.Picture("Icon", {}).Stretch(22);
    const auto text = face.Label("Text", Style::Heading).Stretch({218, 18, 210, 150}).Aligned(Align::Left);
    text->SetFontSize(46).SetLineSpacing(0.9f);
    card._currentObjectifText = text;
    // Sits just above the gauge, whose top is at 40 + 48 = 88 from the bottom, while this line
    // starts at 98.
    card._currentImpactLocalisationText =
        face.Label("Place", Style::Note).Dock(Edge::Bottom, 50, {218, 0, 210, 98}).Aligned(Align::Left);
    AddProgress(face, card, {218, 0, 220, 40});
    AddChest(face, card).Pin(Align::Right, {-28, 0}, {164, 164});
}

// Serves as the ladder's row template, so it must build a complete row from the bare object it is
// given. Unlike DressCard, it sets neither _impactIcon nor _currentImpactLocalisationText.
void BuildRungRow(Object& object)
{
    auto& row = object.Add<Objectives_PopupInstance>();
    const auto face = kit::Box(object).Height(150).Card("Card");
    row._mainBackground = face;
    row._indexText = face.Shape("Step", palette::Parchment, Image::FullyRound)
                         .Pin(Align::Left, {20, 4}, {84, 84})
                         .Label("Index", Style::Number);
    const auto text = face.Label("Text", Style::Heading).Dock(Edge::Top, 64, {126, 8, 160, 0}).Aligned(Align::Left);
    // The strip is 64 high, room for a single line at this size, so the text must not wrap.
    text->SetFontSize(40).SetWrap(false);
    row._currentObjectifText = text;
    AddProgress(face, row, {126, 0, 170, 24});
    const kit::Box chest = AddChest(face, row).Pin(Align::Right, {-22, 4}, {120, 120});
    // The lock is a child of the chest and so moves and hides with it.
    row._uncompletedObject = chest.Picture("Lock", "ui/lock").Pin(Align::BottomRight, {8, -4}, {58, 58});
}

Objectives_DisplayPopup& AddLadder(const kit::Box& body, ObjectiveType kind, const char* icon, const char* titleId)
{
    const auto well = body.Well(Objectives_Creator::KeyOf(kind)).Flexible().Id("objectives_" + EnumName(kind));
    auto& ladder = well.Add<Objectives_DisplayPopup>();
    ladder._objectifType = kind;
    ladder._mainBackground = well;
    // Only the function is stored here; no row exists until the display makes its rungs.
    ladder._instanceTemplate = BuildRungRow;
    ladder._scrollRect = well.List("Rungs", 12, {16, 14}).Stretch({0, 92, 0, 12});

    // Added after the list, so that it lies over the list's top edge: the list starts at 92 and
    // the header is 96 high.
    const auto header = well.Shape("Header", {}, 32).Dock(Edge::Top, 96);
    ladder._headerBackground = header;
    header.Picture("Kind", icon).Pin(Align::Left, {20, 0}, {76, 76});
    header.Label("Title", Style::Overlay, titleId).Stretch({112, 0, 300, 0}).Aligned(Align::Left)->SetFontSize(46);
    const auto count = header.Amount("Total", {}, Style::Overlay).Pin(Align::Right, {-26, 0}, {270, 90});
    kit::Box(count).Aligned(Align::Right);
    ladder._objectifCountText = count;
    // Amount creates its icon along with the text, so the icon has to be looked up by its name.
    ladder._impactIcon = count.Root().Find("Icon")->Get<Image>();
    return ladder;
}

Objectives_Interface& AddPopup(Object& host)
{
    auto& popup = host.Add<Objectives_Interface>();
    // The order is 10 above that of ordinary popups, so this one lies over them.
    const kit::PopupFrame body =
        kit::Dialog(host, "ObjectivesPopup", "p_objectives_title",
                    {.tone = kit::Tone::Green, .width = 980, .height = 1500, .order = kit::order::Popup + 10});
    body.AsColumn(20, {40, 96, 40, 56});
    popup._holder = body.canvas;
    kit::AddCloseButton(body).Id("objectives_close_button").OnClick(popup, &Objectives_Interface::ClosePopup);

    popup._tabs = AddCauseTabs(body);
    // Each tab's name must be the name of an ImpactTypeEnum value: for any other, value() throws.
    popup._tabs->Chosen.Add(popup, [&popup](const std::string& name) {
        popup.UpdateDisplayPopup(ParseEnum<Impact::ImpactTypeEnum>(name).value());
    });
    const auto banner = body.Card("Banner").Height(170);
    popup._realImgVisuel = banner.Picture("Landscape", {}).Pin(Align::Left, {16, 4}, {260, 140});
    popup._headerText = banner.Label("Header", Style::Heading).Stretch({296, 8, 20, 16}).Aligned(Align::Left);
    // The body is a column, so the order of these calls is the order on screen, with the solo
    // ladder above the community one.
    popup._soloDisplay = AddLadder(body, ObjectiveType::solo, "ui/heart", "p_objectives_solo");
    popup._commuDisplay = AddLadder(body, ObjectiveType::community, "ui/globe", "p_objectives_community");
    return popup;
}

// Just above the card of the impact buildings.
void AddMainCard(const kit::Box& mainUi, Objectives_Interface& popup)
{
    // This outer area stays while the card inside it is folded away. The button that unfolds the
    // card therefore belongs to it and not to the card, which starts hidden.
    const kit::Box place = mainUi.Area("Objective").Pin(Align::Bottom, {0, 530}, {1008, 280}).Id("objective_card");
    place.Root().Add<KeepClear>();
    const auto face = place.Card("ObjectiveCard").Stretch({76, 0}).Hidden();
    face.Add<kit::PopIn>();
    auto& card = face.Add<Objectives_DisplayMainUI>();
    DressCard(face, card);
    // The icon's parent is the disc that DressCard made, so this has to follow that call. The
    // whole disc then opens the popup.
    card._impactIcon->GetObject().Parent()->Add<Button>().Clicked.Add(popup, &Objectives_Interface::DisplayPopup);
    face.IconButton("Fold", "ui/arrow_down", kit::Tone::Blue)
        .CenterOn(Align::TopRight, {-10, 0}, {100, 104})
        .OnClick(card, &Objectives_DisplayMainUI::Close);
    card._showMoreButton = place.IconButton("ShowObjective", "ui/chest")
                               .Pin(Align::BottomLeft)
                               .OnClick(card, &Objectives_DisplayMainUI::Open);
}
} // namespace

Objectives_Display& AddObjectiveCard(const kit::Box& parent, std::string_view kind)
{
    const auto face = parent.Card("ObjectiveCard").Height(300);
    auto& card = face.Add<Objectives_Display>();
    // Any kind other than "solo" gives a community card; no error is raised for an unknown word.
    card._objectifType = kind == "solo" ? ObjectiveType::solo : ObjectiveType::community;
    DressCard(face, card);
    return card;
}

Objectives_Manager& AddObjectives(IslandScene& scene)
{
    Object& host = scene.root.AddChild("Objectives");
    auto& manager = host.Add<Objectives_Manager>();
    manager._creator = host.Add<Objectives_Creator>();
    // The popup is built before the main card, whose disc is bound to it.
    manager._interface = AddPopup(host);
    AddMainCard(scene.mainUi, *manager._interface);
    return manager;
}
} // namespace tov

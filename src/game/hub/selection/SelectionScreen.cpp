/*
 * Builds the hub popup in which the player picks a minigame: the journey button, the scrolling
 * list of games, the flag particles and the popup for the highest level. AddSelectGamePopUp puts
 * these together and stores them in the popup's fields, while VezivuvSelectGame::Build is the
 * template for a single card. The code here lays out widgets, wires clicks and hands references to
 * the components. Difficulty tags, veils, the badge, the rays and the timer warning all start
 * hidden.
 */
#include "game/hub/selection/VezivuvSelectGamePopUp.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/selection/UIButtonWithTicketCost.h"
#include "game/hub/selection/VezivuvMetaButton.h"
#include "game/hub/selection/VezivuvSelectGame.h"
#include "game/player/effects/ParticleEffects.h"
#include "game/services/Audio_Manager.h"
#include "game/services/ClickSound.h"

namespace tov
{
namespace
{
// The artwork takes 240 of these 416 and the row of modes 136, which leaves 40 for the margins and
// the gap between them. Changing one height means checking the others.
constexpr float CardHeight = 416;
constexpr float ArtworkHeight = 240;

kit::Box AddDifficultyTag(const kit::Box& button, std::string name, std::string textId, std::string_view icon)
{
    const auto tag = button.Shape(std::move(name), palette::Ink, Image::FullyRound).AsRow(2, {8, 0, 16, 0});
    // Each tag of a button is pinned to this same spot, so two shown together would overlap.
    tag.Pin(Align::TopLeft, {-6, 30}).Fit(Axes::Horizontal).Height(48);
    // Lets a tap on the tag reach the button beneath it.
    tag->_rayTarget = false;
    tag.Icon("Icon", icon, 42);
    tag.Label("Text", kit::Style::Caption, std::move(textId))->SetFontSize(32).SetOutline(0, {}).SetWrap(false);
    return tag.Hidden();
}

void AddModes(const kit::Box& face, VezivuvSelectGame& card)
{
    const kit::Box modes = face.Row("Modes", 14).Dock(Edge::Bottom, 136, {18, 22});
    // The three modes share the row in the proportion 1.1 : 1.1 : 0.8, so Solo and Challenge get
    // about 37% of the flexible width each and Multi about 27%.
    const auto solo = AddTicketButton(modes, "Solo", kit::Tone::Green).Flexible(1.1f);
    card._soloHardAdditionalContent = AddDifficultyTag(solo, "Hard", "p_minigame_hard", "hub/flame");
    card._soloVeryHardAdditionalContent = AddDifficultyTag(solo, "VeryHard", "p_minigame_very_hard", "hub/blaze");
    card._solo = solo;
    card._challenge = AddTicketButton(modes, "Challenge", kit::Tone::Blue).Flexible(1.1f);
    card._multi = AddTicketButton(modes, "Multi", kit::Tone::Violet).Flexible(0.8f);
    card._buttonsContainer = modes;
}

// Dims a card that cannot be played, and says why where its buttons would be.
struct Veil
{
    Veil(const kit::Box& face, std::string name, std::string_view sprite, std::string textId)
        : box(face.Shape(std::move(name), palette::Night.WithAlpha(0.55f), 36).Hidden()),
          icon(box.Picture("Icon", sprite).CenterOn(Align::Center, {0, -40}, {130, 130})),
          text(box.Label("Text", kit::Style::Overlay, std::move(textId)).Dock(Edge::Bottom, 84, {30, 24}))
    {
    }

    // Members are initialised in the order of their declaration. The icon and the text are created
    // inside the box, so it has to stay first.
    kit::Box box;
    kit::Box icon;
    kit::Node<Label> text;
};

// Builds the wide button that opens the journey, with the backpack on the left, the title in the
// middle and two plates on the right for the player's standing and the time left. The references
// it stores in the component are what later code updates, and AddFlagDispenser relies on _backpack
// being set here.
VezivuvMetaJourneyButton& AddJourneyButton(const kit::Box& body)
{
    const auto face = body.BlankButton("JourneyButton", kit::Tone::Green).Height(170).Id("hub_journey");
    auto& button = face.Add<VezivuvMetaJourneyButton>();
    face.OnClick(button, [] { VezivuvManager::Instance()->OpenVezivuvJourneyUI(); });
    // The rays share the backpack's centre but measure 340 against its 150, so they stand out
    // around it on all sides.
    button._shineYellowVFX = AddRays(face, palette::Gold, 340).CenterOn(Align::Left, {100, 6}, {340, 340}).Hidden();

    const auto backpack = face.Picture("Backpack", "hub/backpack").CenterOn(Align::Left, {100, 6}, {150, 150});
    button._backpack = backpack;
    const auto badge = backpack.Badge().CenterOn(Align::TopRight, {-4, -18}, {72, 72}).Hidden();
    button._countNotification = badge;
    button._countNotificationText = badge;
    // The insets follow from the neighbours: the backpack ends at 100 + 75 = 175 from the left,
    // and the Standing plate reaches 300 + 150 = 450 from the right.
    face.Label("Title", kit::Style::Title, "p_journey_title")
        .Stretch({200, 0, 450, 0})
        .Aligned(Align::Left)
        ->SetFontSize(60);

    // "right" is the distance from the button's right edge. The Clock plate spans 24 to 286 and
    // the Standing plate 300 to 450, which leaves a gap of 14 between them.
    const auto addPlate = [&face](std::string name, float right, float width) {
        const auto plate = face.Shape(std::move(name), palette::Cream, 30).Pin(Align::Right, {-right, 0}, {width, 100});
        plate->_rayTarget = false;
        return plate;
    };
    button._currentPlayerRanking = addPlate("Standing", 300, 150).Amount("Rank", "ui/trophy", kit::Style::Number, 60);
    const kit::Box clock = addPlate("Clock", 24, 262);
    const auto timeLeft = clock.Amount("TimeLeft", "ui/clock", kit::Style::Number, 60);
    button._journeyRemainingDuration = timeLeft->SetFontSize(44);
    button._timeLeft = timeLeft;
    // The warning shares the Clock plate with the time left, so whichever is shown should have the
    // plate to itself.
    const kit::Box warning = clock.Row("Warning", 6, {12, 0}).Hidden();
    warning.Icon("Icon", "hub/warning", 64);
    warning.Label("Text", kit::Style::Warning, "p_gamemap_timer_ended");
    button._warningNotification = warning;
    return button;
}

// Throws flags from the middle of the popup into the backpack.
ParticleEmitter& AddFlagDispenser(const kit::Box& body, Object& backpack)
{
    // An area of no size, so that the flags have a single point in the popup's centre as their
    // origin.
    Object& origin = body.Area("FlagDispenser").CenterOn(Align::Center, {}, {0, 0}).Root();
    ParticleEmitter& dispenser = particles::Add(origin, "Flags", particles::Gains(kit::SpriteNamed("ui/flag")));
    // The attractor sits on the backpack itself, which makes it the flags' target. Its Arrived
    // event drives both the punch of the backpack and the sound, so the attractor must exist
    // before the handlers are added.
    dispenser._attractor = backpack.Add<ParticleAttractor>();
    auto& feedback = backpack.Add<ParticleAttractedFeedback>();
    // Equal ends of the range give each punch the same strength.
    feedback._punchScaleParams.PunchScaleRange = {0.15f, 0.15f};
    dispenser._attractor->Arrived.Add(feedback, &ParticleAttractedFeedback::OnAttracted);
    dispenser._attractor->Arrived.Add(backpack, [] { PlaySound("Bubble"); });
    return dispenser;
}

UICustomPopup& AddMaxLevelPopup(Object& parent)
{
    // Added to the hub's parent and not to the hub, so it is a popup of its own beside it, with
    // its own order.
    auto& popup = parent.AddChild("MaxLevel").Add<UICustomPopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_minigame_max_level_title",
                                 {.tone = kit::Tone::Gold, .width = 860, .order = hub_order::Detail});
    body.Icon("Trophy", "ui/trophy", 240);
    body.Label("Text", kit::Style::Body, "p_minigame_max_level");
    body.Button("Ok", "p_minigame_continue").OnClick(popup, [&popup] { popup.Hide(); });
    return popup;
}
} // namespace

// Sets up the template of one game's card: artwork with logo and help button on top, the modes
// below, and two veils for a locked or unfinished game. The artwork and the lock's text are left
// empty here, since they depend on the game that the card will show.
void VezivuvSelectGame::Build(Object& object)
{
    auto& card = object.Add<VezivuvSelectGame>();
    const kit::Box face = kit::Box(object).Height(CardHeight).Card("Card");
    const auto artwork = face.Picture("Artwork", {}, ImageFit::Stretch).Dock(Edge::Top, ArtworkHeight, {12, 12});
    card._miniature = artwork;
    // The logo covers the left 46% of the artwork, and the help button is pinned to the opposite
    // side.
    card._logo = AddGameLogo(artwork).Cover({0, 0}, {0.46f, 1}, {24, 16});
    artwork.IconButton("Help", "ui/help", kit::Tone::Cream, {}, kit::ButtonOfKind<Tutorial_Button>)
        .Pin(Align::TopRight, {-10, -10}, {100, 104})
        .OnClick(card, &VezivuvSelectGame::TutoClicked);
    AddModes(face, card);

    const Veil lock(face, "Locked", "ui/lock", {});
    // Its text says when the game opens; a tap on it answers with the shut padlock.
    lock.box.Add<OnPointerClickSound>()._clickSoundId = "PadlockShut";
    card._lockOverlay = lock.box.GetGroup();
    card._lockImage = lock.icon;
    card._lockText = lock.text;
    // The Veil may be a temporary, because it only bundles handles: its icon and text were created
    // under the box, and the box is all that the card needs to show or hide them.
    card._wipOverlay = Veil(face, "WorkInProgress", "ui/hammer", "p_minigame_coming_soon").box;
}

VezivuvSelectGamePopUp& AddSelectGamePopUp(Object& parent)
{
    auto& popup = parent.AddChild("Hub").Add<VezivuvSelectGamePopUp>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_minigame_hub_title",
                                 {.width = 1000, .height = 1500, .order = hub_order::Selection});
    body.AsColumn(18, {36, 96, 36, 44});
    kit::Box(body.close->GetObject()).Id("hub_close");
    // Has to come before AddFlagDispenser, which dereferences the _backpack that AddJourneyButton
    // stores.
    popup._journeyMetaButton = AddJourneyButton(body);
    popup._scrollRect = body.List("Games", 14).Flexible();
    popup._flagDispenser = AddFlagDispenser(body, *popup._journeyMetaButton->_backpack);
    popup._maxLevelReachedPopup = AddMaxLevelPopup(parent);
    return popup;
}
} // namespace tov

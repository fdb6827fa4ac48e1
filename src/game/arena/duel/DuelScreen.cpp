/*
 * Builds the duel's screen and hands its parts to EnergyOffenseManager, which shows and hides them
 * as the duel goes on: the versus panel, the instructions, the race with its button, and the
 * result. Most parts start hidden, and the manager uses its references without testing them, so
 * every part must be wired here. The contestants' boxes supply live portraits, and their Presented
 * events supply the characters that cheer.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/arena/ArenaScene.h"
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/hud/TugBar.h"
#include "game/island/avatar/Character.h"
#include "game/kit/MotionWidgets.h"

namespace tov
{
namespace
{
using kit::Style;

// Between the clock above and the game's own counters along the foot of the screen, which stay in sight.
constexpr Vec2 ButtonPlace{0, -300};
// Centred at -300, the button reaches from -560 to -40. The sparks use the same centre.
constexpr float ButtonSide = 520;

// Both contestants cheer as the duel is called. Each slot takes its contestant's character once that is shown.
void AddCheer(kit::Box panel, ArenaScene& scene)
{
    // The slot is captured as an index, because adding the second one may move the vector's
    // elements and would leave a reference to the first dangling.
    auto& cheer = panel.Add<StateChangeAnim>();
    for (Arena_CharacterBox* contestant : {&scene.player, &scene.opponent})
    {
        const size_t slot = cheer.animators.size();
        cheer.animators.emplace_back();
        contestant->Presented.Add(cheer, [&cheer, slot, contestant] {
            cheer.animators[slot] = contestant->CharacterInstance()->GetObject().Require<Animator>();
        });
    }
    // The cheer hangs on the panel being activated, so the manager just has to show the panel to
    // start it.
    panel.Add<EnableHandler>()._onActivated.Add(cheer, [&cheer] { cheer.ChangeAnimByAnimator("Cheer"); });
}

void AddVersus(kit::Box screen, EnergyOffenseManager& duel, ArenaScene& scene)
{
    // LeadIn shows this panel for the first 2.5 seconds of a duel.
    const kit::Box panel = screen.Area("Versus").Hidden();
    panel.Add<kit::PopIn>();
    duel._oppositionHolder = panel;
    panel.Picture("Rays", "ui/rays")
        .CenterOn(Align::Center, {}, {1300, 1300})
        .Add<Rotate_Object>(Rotate_Object::Axes::Z, 25);
    panel.Ribbon("Title", "p_duel_title", kit::Tone::Violet).CenterOn(Align::Center, {0, 380}, {760, 140});

    // The sides are 380 wide and centred 280 from the middle, which leaves a gap of 180; the bolt,
    // 260 wide, overlaps each by 40. The returned label starts without text, and Init writes the
    // name into it.
    const auto addSide = [&](const char* name, const Arena_CharacterBox& contestant, float x) {
        const kit::Box side = panel.Area(name).CenterOn(Align::Center, {x, 0}, {380, 380});
        AddPortrait(side, contestant, 60);
        if (contestant._isPlayer)
            AddYouTag(side, {170, 64});
        return AddNameLabel(side, Style::Overlay).CenterOn(Align::Bottom, {0, -60}, {440, 80});
    };
    duel._playerName = addSide("Player", scene.player, -280);
    duel._opponentName = addSide("Opponent", scene.opponent, 280);
    panel.Picture("Bolt", "ui/energy").CenterOn(Align::Center, {}, {260, 260}).Add<PulseAnimationUI>();
    AddCheer(panel, scene);
}

void AddInstructions(kit::Box screen, EnergyOffenseManager& duel)
{
    // The card ends at -40, exactly where the button's upper edge begins, so the arrow below it
    // points down at the button. LeadIn shows both together, with the button not yet reacting to
    // taps.
    const kit::Box card = screen.Panel("Instructions").CenterOn(Align::Center, {0, 100}, {880, 280}).Hidden();
    card.Add<kit::PopIn>();
    card.Label("Text", Style::Heading, "p_duel_instructions").Stretch({40, 20, 40, 36})->SetFontSize(60);
    card.Picture("Arrow", "ui/arrow_down").CenterOn(Align::Bottom, {0, -80}, {130, 130});
    duel._FTUEInformations = card;
}

void AddRace(kit::Box screen, EnergyOffenseManager& duel)
{
    const kit::Box race = screen.Area("Race").Hidden();
    duel._gameUIObject = race;
    // The display is an area of its own inside the race, because ResetGame puts it back to its
    // home position at the start of each race.
    const kit::Box display = race.Area("Display");
    duel._displayHolder = display;
    duel._gameStateText = display.Label("State", Style::Huge).CenterOn(Align::Center, {0, 460}, {900, 220});
    duel._gameStateText->SetFontSize(170).SetColor(palette::Gold);

    // The slider and the fill are separate references that show one value, and the manager writes
    // them together.
    const TugBar tug = AddTugBar(display.Area("Bar").CenterOn(Align::Center, {0, 170}, {900, 100}));
    duel._slider = tug.slider;
    duel._progressionFillImage = tug.fill;
    const auto addIndicator = [&](const char* name, const char* textId, Color color) {
        // Both labels hang on the bar's handle and so travel with it. They share one place, which
        // works because the manager shows one and hides the other.
        const auto label =
            kit::Box(*tug.handle).Label(name, Style::Overlay, textId).CenterOn(Align::Top, {0, 50}, {320, 70});
        label->SetColor(color);
        return label;
    };
    duel._winnerSliderIndicator = addIndicator("Leading", "p_duel_leading", palette::Grass);
    duel._loserSliderIndicator = addIndicator("Trailing", "p_duel_trailing", palette::Pink);

    const kit::Box clock = display.Pill("Clock").CenterOn(Align::Center, {0, 20}, {210, 84});
    clock.Picture("Icon", "ui/clock").CenterOn(Align::Left, {30, 0}, {96, 96});
    duel.countdown = clock.Label("Seconds", Style::Overlay).Stretch({70, 0, 10, 0});
}

void AddTapButton(kit::Box screen, EnergyOffenseManager& duel)
{
    // It stays hidden until the instructions, and is shown again for the race itself.
    const auto button = screen.Hotspot("TapButton").CenterOn(Align::Center, ButtonPlace, Vec2(ButtonSide)).Hidden();
    button.Picture("Picture", "arena/duel_button");
    duel._interactionButton = button;

    ParticleSettings sparks = particles::StarBurst({palette::Gold, palette::White, palette::Sky}, 4);
    sparks.speed = {5, 8};
    sparks.lifetime = 0.4f;
    // The sparks' area is not hidden at the start, so they must not play on being shown. Each tap
    // of the local player plays them.
    sparks.playsWhenShown = false;
    // The source is a sibling of the button and not its child, so hiding the button at the end of
    // the race does not switch off the sparks of the last tap.
    const kit::Box source = screen.Area("Sparks").CenterOn(Align::Center, ButtonPlace, {});
    source.Root().SetScale(2);
    duel._tapInteractionParticle = source.Add<ParticleEmitter>(sparks);
}

void AddResult(kit::Box screen, EnergyOffenseManager& duel, ArenaScene& scene)
{
    const kit::Box result = screen.Area("Result").Hidden();
    result.Add<kit::PopIn>();
    duel._endGameHolder = result;

    // PaintResult shows this for a win and hides it for a loss or a draw. It is added before the
    // circle so as to lie behind it.
    const kit::Box celebration = result.Area("Celebration").CenterOn(Align::Center, {0, 40}, {1300, 1300});
    celebration.Picture("Rays", "ui/rays").Add<Rotate_Object>(Rotate_Object::Axes::Z, 40);
    particles::Add(celebration.Root(), "Sparkles", particles::Sparkle(palette::Gold, {9, 9, 0}, 24));
    duel._particlesHolder = celebration;

    const auto circle =
        result.Shape("Circle", palette::Gold, Image::FullyRound).CenterOn(Align::Center, {0, 40}, {620, 620});
    // The manager remembers the circle's colour and this gradient when it is created, and returns
    // to them for a win after a loss has greyed the circle.
    circle->_gradientBottom = palette::Orange;
    duel._endGameCircleBackground = circle;
    duel._endGameAvatarBackgroundImage = circle.Shape("Ground", palette::Sky, Image::FullyRound).Stretch(36);
    // This is the local player's live portrait whoever wins. The insets leave a ring 36 wide
    // around the ground, and a picture 520 wide in the circle of 620.
    duel._endGameAvatarImage = circle.Picture("Avatar", {}).Stretch(50)->SetSprite(scene.player._portrait);

    const auto text = result.Ribbon("Verdict", {}, kit::Tone::Violet).CenterOn(Align::Center, {0, -300}, {760, 150});
    duel._endGameText = text;
    duel._endGameTextHolder = text.Root();
}
} // namespace

void AddEnergyDuel(ArenaScene& scene)
{
    const auto screen = kit::Screen(scene.root, "Duel", ArenaScene::Duel);
    auto& duel = screen.Add<EnergyOffenseManager>();
    // Nothing counts towards it, so the clock runs its full time.
    duel.winCondition = 1;

    // It is added first so that the rest of the screen lies over it, and reaches 200 past each
    // edge.
    const kit::Box dim = screen.Shape("Background", palette::Night.WithAlpha(0.86f)).Stretch(-200).Hidden();
    dim.Add<kit::FadeIn>();
    duel._backgroundObject = dim;
    AddVersus(screen, duel, scene);
    AddInstructions(screen, duel);
    AddRace(screen, duel);
    AddTapButton(screen, duel);
    AddResult(screen, duel, scene);
}
} // namespace tov

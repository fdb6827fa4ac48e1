/*
 * Builds the band across the top of the arena and hands its parts to the scene objects that drive
 * them. The frames and the Multi and Challenge holders start hidden, and references to them go to
 * the contestants and the progression. The displays work on images and labels made here, so each
 * reference must be filled in before their methods run. One animator moves the whole band in and
 * out.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/settings/SettingsManager.h"
#include "game/arena/ArenaScene.h"
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/hud/Arena_UIManager.h"
#include "game/arena/hud/MiniGame_SoloProgressionDisplay.h"
#include "game/arena/hud/TugBar.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"

namespace tov
{
namespace
{
using kit::Style;

// Heights from the top: the line of the buttons, and that of the portraits.
constexpr float UpperLine = -70;
// Offsets grow more negative downwards, so this line lies 140 below the upper one.
constexpr float LowerLine = -210;
constexpr Vec2 PortraitSize{152, 152};

Template Loot(std::string sprite)
{
    // The name is captured by value because the template runs later, when the parameter of this
    // call is gone.
    return [sprite](Object& object) {
        const kit::Box loot = kit::Box(object).CenterOn(Align::Center, {}, {220, 220});
        // A negative margin lets the glow overhang the box by 50 on each side, 320 across against
        // the icon's 220.
        loot.Picture("Glow", "ui/glow").Stretch(-50)->SetColor(palette::Gold);
        loot.Picture("Icon", sprite);
    };
}

kit::Box AddFrame(kit::Box bar, std::string name, const Arena_CharacterBox& contestant, float radius)
{
    const kit::Box frame = bar.Area(std::move(name)).Hidden();
    // The two sides mirror each other: the player sits 100 in from the left, the opponent 100 in
    // from the right.
    const Align corner = contestant._isPlayer ? Align::TopLeft : Align::TopRight;
    const kit::Box tile =
        frame.Area("Frame").CenterOn(corner, {contestant._isPlayer ? 100 : -100, LowerLine}, PortraitSize);
    // Works on a copy, so the crop does not change the contestant's own portrait. The cut keeps
    // 0.66 of both width and height (0.17 to 0.83, and 0.27 to 0.93), so the proportions hold.
    Sprite head = *contestant._portrait;
    head.uv = {{0.17f, 0.27f}, {0.83f, 0.93f}};
    AddPortrait(tile, contestant, radius)->SetSprite(std::make_shared<Sprite>(head));
    tile.Add<kit::PopIn>();
    return frame;
}

void AddContestants(kit::Box bar, ArenaScene& scene)
{
    // The player has two frames in the same place, one for games alone and one for Multi with a
    // tag and a name, and each is stored apart so that it can be shown by itself.
    scene.player._soloAndChallengeAvatar = AddFrame(bar, "SoloAvatar", scene.player, 44);

    const kit::Box mine = AddFrame(bar, "Player", scene.player, 36);
    scene.player._multiAvatar = mine;
    // Looks the tile up by the name AddFrame gives it; the two must change together, as the result
    // is used without a check.
    AddYouTag(kit::Box(*mine.Root().Find("Frame")), {124, 54});
    // The portrait spans 24 to 176 from the edge (100 with half of 152 on either side), so a name
    // at 196 leaves a gap of 20.
    scene.player._characterNameText =
        AddNameLabel(mine, Style::Caption).Pin(Align::TopLeft, {196, -138}, {330, 52}).Aligned(Align::Left);

    const kit::Box theirs = AddFrame(bar, "Opponent", scene.opponent, 36);
    scene.opponent._characterPortraitHolder = theirs;
    scene.opponent._characterNameText =
        AddNameLabel(theirs, Style::Caption).Pin(Align::TopRight, {-196, -138}, {330, 52}).Aligned(Align::Right);
}

void AddMultiDisplay(kit::Box bar, ArenaScene& scene)
{
    const kit::Box holder = bar.Area("Multi").Hidden();
    scene.progression._multiplayerProgressionHolder = holder;
    // OnCreate of this display writes to the slider and both fills, so these must be set, as they
    // are further down, before it runs.
    auto& display = holder.Add<MiniGame_MultiProgressionDisplay>();
    scene.progression._multiProgressionDisplay = display;

    const kit::Box clock = holder.Pill("Clock").CenterOn(Align::Top, {-120, UpperLine}, {270, 84});
    clock.Picture("Icon", "ui/clock").CenterOn(Align::Left, {30, 0}, {96, 96});
    display._multitimerText = clock.Label("Time", Style::Overlay).Stretch({76, 0, 10, 0});
    display._multitimerText->SetFontSize(60).SetWrap(false);

    const kit::Box energy = holder.Pill("Energy").CenterOn(Align::Top, {220, UpperLine}, {300, 60});
    auto& gauge = energy.Add<MiniGame_EnergyProgressionDisplay>();
    gauge._fillImage = energy.Shape("Fill", palette::Gold, Image::FullyRound).Stretch({36, 8, 8, 8});
    energy.Picture("Icon", "ui/energy").CenterOn(Align::Left, {8, 0}, {96, 96});
    scene.progression._energyDisplay = gauge;

    const TugBar tug = AddTugBar(holder.Area("Bar").CenterOn(Align::Top, {0, LowerLine - 24}, {690, 64}));
    // The paler lead takes the burst role and jumps ahead, while the blue fill and the knot catch
    // up after the delay.
    display._multiProgressionFillImage = tug.fill;
    display._multiProgressionBurstScoreFillImage = tug.lead;
    display._slider = tug.slider;
    scene.effects._sliderHandle = tug.handle;
}

void AddLives(kit::Box holder, MiniGame_SoloProgressionDisplay& display)
{
    const kit::Box lives = holder.Pill("Lives").CenterOn(Align::Top, {20, LowerLine}, {560, 68});
    // The whole pill is the holder, so a lost life shakes the heart and the bar together.
    display._lifeHolder = lives;
    // InitializeLife later makes its dividers from this template.
    minigame::AddLivesBar(lives, display, display._dividerSlotTemplate);
}

void AddChallengeDisplay(kit::Box bar, ArenaScene& scene)
{
    const kit::Box holder = bar.Area("Challenge").Hidden();
    scene.progression._challengeProgressionHolder = holder;
    auto& display = holder.Add<MiniGame_SoloProgressionDisplay>();
    scene.progression._challengeProgressionDisplay = display;

    display._globalScoreText =
        holder.Label("Score", Style::Title).CenterOn(Align::Top, {0, UpperLine - 10}, {500, 130});
    display._globalScoreText->SetFontSize(104).SetWrap(false);
    AddLives(holder, display);

    const kit::Box medal = holder.Area("Medal").CenterOn(Align::TopRight, {-100, LowerLine}, PortraitSize);
    // The same picture lies there twice: the greyed one stays whole, and the other fills clockwise
    // from nothing as the score nears the next flag.
    display._medalIconBackground = medal.Picture("Empty", "arena/medal");
    display._medalIconBackground->_grey = 1;
    display._medalIcon = medal.Picture("Fill", "arena/medal")->SetFill(Fill::Clockwise, 0);
    display._flagLootFeedbackTemplate = Loot("ui/flag");
    display._seedLootFeedbackTemplate = Loot("ui/seed");
    // A point without size at the centre of the player's portrait, so that loot seems to fly to
    // the player.
    display._avatarFlagTarget = holder.Area("LootTarget").CenterOn(Align::TopLeft, {100, LowerLine}, {});
}
} // namespace

void AddTopBar(ArenaScene& scene)
{
    // The clips below find the band by the name "Sliders".
    const auto screen = kit::Screen(scene.root, "ArenaHud", ArenaScene::TopBar);
    const kit::Box bar = screen.Area("Sliders").Dock(Edge::Top, minigame::HudHeight);
    scene.progression._topBackground =
        bar.Shape("Background", palette::Night.WithAlpha(0.55f), 48).Stretch({-60, -300, -60, 0}).Hidden();
    AddContestants(bar, scene);
    AddMultiDisplay(bar, scene);
    AddChallengeDisplay(bar, scene);
    AddSettingsButton(bar).CenterOn(Align::TopRight, {-80, UpperLine}, {112, 112});

    const Vec3 away{0, 560, 0};
    scene.ui._slidersAnimator =
        screen.Add<Animator>()
            .Add("Away", Clip::Once(0.1f).Move("Sliders", {{0, away}}))
            .Add("In", Clip::Once(0.45f).Move("Sliders", {{0, away}, {0.45f, {}, Ease::OutCubic}}))
            .Add("Out", Clip::Once(1.3f).Move("Sliders", {{0.9f, {}}, {1.3f, away, Ease::InCubic}}));
}
} // namespace tov

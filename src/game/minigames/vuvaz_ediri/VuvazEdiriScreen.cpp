/*
 * Builds the game's objects and gives each stage its numbers. Rows, cells and bees are templates,
 * functions that run whenever the game instantiates one, while the pot and its closing sequence
 * are built once. The sequence is tied to the game by events: OnPotPhaseStarted shows it, and the
 * end of its clip calls OnStageTransitionEnded.
 */
#include "game/minigames/vuvaz_ediri/VuvazEdiriScreen.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/Pieces.h"
#include "game/minigames/vuvaz_ediri/MiniGame_Bee.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeAnimal.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeCell.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeePotProgression.h"

namespace tov::bee
{
namespace
{
// The distances between the centres of two cells, across and down.
constexpr Vec2 CellPitch{200, 174};
// Shared by the comb, the bees' area and the pot sequence, so the three stay centred on the same
// point.
constexpr Vec2 BoardCenter{0, 170};

// Each stage has more cells, a bigger pot, and less time.
std::vector<MiniGame_BeeStage> Stages()
{
    // The first stage, for example, waits 1.3 to 1.7 seconds between cells, shows each for 6 to
    // 6.6 seconds, sends swarms every 10 to 16 seconds and takes the pitch from 1 to 1.05.
    const auto stage = [](int target, int width, int rows, float wait, float displayTime, float swarmWait,
                          float pitch) {
        // Thirteen taps take 0.195 seconds off the wait, the fourteenth makes it 0.21 and the next
        // brings it back to 0.2. The base wait must therefore stay above 0.41: the last stage, at
        // 0.7, can go down to 0.29 seconds.
        return MiniGame_BeeStage{._scoreToReachToSucceed = target,
                                 ._evenCellsCount = width,
                                 ._oddCellsCount = width - 1,
                                 ._rawCount = rows,
                                 ._initialApparitionSpeed = wait + 0.2f,
                                 ._maxApparitionSpeed = wait - 0.2f,
                                 ._speedIncrease = 0.015f,
                                 ._maxIncreaseSpeed = 0.2f,
                                 ._minDisplayTime = displayTime,
                                 ._maxDisplayTime = displayTime + 0.6f,
                                 ._minBeeSpawningTime = swarmWait,
                                 ._maxBeeSpawningTime = swarmWait * 1.6f,
                                 ._musicStagePitch = pitch,
                                 ._maxMusicStagePitch = pitch + 0.05f};
    };
    // A solo game is won at about the hundredth tap of honey, early in the fifth stage, so the first four leave honey
    // long enough for a newcomer to reach it.
    // The first leaves the newcomer, fresh from the goal card, time to find the honey and to see it go.
    return {stage(10, 4, 3, 1.5f, 6, 10, 1),       stage(20, 5, 3, 1.3f, 3.8f, 9, 1.02f),
            stage(30, 5, 4, 1.2f, 3.3f, 8, 1.04f), stage(40, 5, 5, 1.1f, 2.8f, 7, 1.07f),
            stage(50, 5, 5, 0.9f, 2.2f, 6, 1.1f),  stage(60, 5, 5, 0.7f, 1.3f, 5, 1.14f)};
}

void Tune(MiniGame_Bee& game)
{
    game._stageList = Stages();
    game._maxScore = 1000;
    game._simpleActionScore = 7;
    game._levelFailedScore = -20;
    game._multiScoreDifferenceMultiplicator = 0.4f;
    game.TuneBot("abeilles");
}

ParticleEmitter& AddBurst(Object& parent, std::string name, ParticleSettings settings)
{
    // The bursts stay still when the cell appears; the cell plays them on a tap.
    settings.playsWhenShown = false;
    return particles::Add(parent, std::move(name), std::move(settings));
}

void BuildCell(Object& object)
{
    const kit::Box root = kit::Box(object).Size(CellPitch.x, CellPitch.y);
    auto& cell = root.Add<MiniGame_BeeCell>();
    cell._button = root.Add<Button>();
    // The wax is larger than the cell's box of 200 by 174, so neighbours overlap by 16 across and
    // 72 down, and no gaps show in the comb.
    root.Picture("Wax", "vuvaz_ediri/wax").CenterOn(Align::Center, {}, {216, 246});
    const auto picture = root.Picture("Picture", {}).CenterOn(Align::Center, {}, {180, 206});
    cell._image = picture;
    cell._errorObject = picture.Picture("Error", "ui/cross").Stretch(24).Hidden();
    // The order matters: an entry's place is its number of taps, and red must stay last, since
    // RandomHoney knows it by that. One more honey picture before it would bring cells of four
    // taps.
    cell._cellHoneySpriteList = minigame::Sprites("vuvaz_ediri", {"empty", "honey_1", "honey_2", "honey_3", "red"});
    // A red picture is shown only after a tap, with 2, 1 or 0 taps left, so the list needs as many
    // entries as RedCellTaps.
    cell._cellRedSpriteList = minigame::Sprites("vuvaz_ediri", {"red_0", "red_1", "red_2"});
    cell._redCellExplosion =
        AddBurst(object, "Explosion", particles::Burst({palette::Red, palette::Orange, palette::White}));
    cell._honeySplash = AddBurst(object, "Splash", particles::Splash(palette::Gold, 10));
}

void BuildBee(Object& object)
{
    const kit::Box root = kit::Box(object).CenterOn(Align::Center, {}, {100, 110});
    auto& bee = root.Add<MiniGame_BeeAnimal>();
    bee._button = root.Add<Button>();
    // About 10.4 units of the world over the four seconds of its flight.
    bee._moveSpeed = 2.6f;
    // The sway turns this child and not the root, whose rotation is the direction of flight. The
    // root's box, which holds the button, is also smaller than the drawn bee.
    const kit::Box body = root.Area("Body").CenterOn(Align::Center, {}, {170, 170});
    body.Picture("Wings", "vuvaz_ediri/bee_wings");
    body.Picture("Bee", "vuvaz_ediri/bee");
    root.Add<Animator>().Add("Fly", Clip::Looping(0.6f).Breathe("Wings", {0.22f, 0, 0}, 5).Sway("Body", {0, 0, 7}));
}

void AddPot(kit::Box area)
{
    auto& pot = area.Add<MiniGame_BeePotProgression>();
    const kit::Box holder = area.Area("Pot").CenterOn(Align::Bottom, {0, 270}, {330, 360});
    pot._holderObject = holder;
    pot._potButton = holder.Add<Button>();
    // Added before the picture, so that it lies behind it.
    pot._potOutline = holder.Picture("Glow", "vuvaz_ediri/pot_outline", ImageFit::Stretch);
    const auto picture = holder.Picture("Picture", {});
    pot._potImage = picture;
    // PotSpriteIndex spreads the score over however many pictures there are, as long as they go
    // from empty to full.
    pot._potSpriteList = minigame::Sprites("vuvaz_ediri", {"pot_0", "pot_1", "pot_2", "pot_3", "pot_4", "pot_5"});
    // A child of the picture, so the count shakes along with the full pot, though PotFade has to
    // fade it on its own.
    pot._progressionText = picture.Label("Count", kit::Style::Title).CenterOn(Align::Center, {0, -36}, {270, 100});
    pot._errorObject = holder.Picture("Error", "ui/cross").CenterOn(Align::TopRight, {-30, -50}, {130, 130}).Hidden();
}

// The full pot flies up to where the board was, is shown off there, and makes way for the next stage.
void AddPotSequence(kit::Box area, MiniGame_Bee& game)
{
    const kit::Box show = area.Area("PotSequence").CenterOn(Align::Center, BoardCenter, {440, 480}).Hidden();
    show.Picture("Rays", "ui/rays").Stretch(-320);
    show.Picture("Jar", "vuvaz_ediri/pot_sealed");
    // The jar starts at 0.75 of 440 by 480, which is 330 by 360, the size of the pot it takes over
    // from. It reaches the centre at 0.4 seconds, settles to full size by 1 and has shrunk away by
    // 1.2.
    const Clip clip = Clip::Once(1.2f)
                          .Move("Jar", {{0, {0, -710, 0}}, {0.4f, {}, Ease::OutBack}})
                          .Scale("Jar", {{0, 0.75f}, {0.4f, 1.15f}, {1, 1}, {1.2f, 0, Ease::InBack}})
                          .Scale("Rays", {{0.2f, 0}, {0.5f, 1}, {1, 1}, {1.2f, 0}})
                          .Spin("Rays", {0, 0, 60});
    show.Add<Animator>().Add("Show", clip).Finished.Add(game, [&game, &sequence = show.Root()] {
        // Hidden again before the game moves on, so that the next full pot can show the sequence
        // anew.
        sequence.SetActive(false);
        game.OnStageTransitionEnded();
    });
    game.OnPotPhaseStarted.Add(game, [&sequence = show.Root()] { sequence.SetActive(true); });
}
} // namespace

void BuildVuvazEdiri(Object& object)
{
    auto& game = object.Add<MiniGame_Bee>();
    // The stages must be in place before the game launches, as it looks up the current one in this
    // list.
    Tune(game);

    const minigame::Canvas screen = minigame::AddCanvas(object);
    const kit::Box area = screen.playArea;
    game.UICanvas = screen.canvas;
    minigame::AddSoloGoal(screen);
    game._goalCard = minigame::AddGoalCard(object, {"p_slides_abeilles_solo_0", "p_slides_abeilles_solo_2"});

    // Room for the largest board: five cells of 200 make 1000 across, and five rows of 174 make
    // 870 down.
    game._cellHolder = area.Column("Comb", 0).CenterOn(Align::Center, BoardCenter, {1080, 1000}).Aligned(Align::Center);
    // No gap between cells, so a row of four is 200 narrower than a row of five and, centred, sits
    // half a cell further in. That makes the honeycomb pattern.
    game._horizontalCellHolderTemplate = [](Object& row) { kit::Box(row).AsRow(0).Height(CellPitch.y); };
    game._cellObjectTemplate = BuildCell;
    AddPot(area);
    AddPotSequence(area, game);
    // Added after the comb and the pot, so that the bees fly in front of them.
    game._beeAnimalSpawnerHolder = area.Area("Bees").CenterOn(Align::Center, BoardCenter, {1000, 1100});
    game._beeAnimalTemplate = BuildBee;
}
} // namespace tov::bee

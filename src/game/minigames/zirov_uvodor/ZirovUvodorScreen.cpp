/*
 * Builds the whole screen and sets the game's tuning. BuildZirovUvodor adds the loader first,
 * because the combo sign, the spawner and the buttons are all wired to it. Trees and fruits are
 * handed over as templates, which the loader and the spawner instantiate during play. Trees,
 * targets, buttons and the combo sign start hidden, and the game's own logic shows them.
 */
#include "game/minigames/zirov_uvodor/ZirovUvodorScreen.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorButtonFruit.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorLoader.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorPawnedFruit.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorSpawnerManager.h"

namespace tov::fruits
{
namespace
{
constexpr Vec2 FruitSize{150, 150};
constexpr Vec2 TreeCenter{0, 130};

struct Kind
{
    const char* name;
    kit::Tone tone;
};
// The order must follow FruitType, as AddKinds fills the loader's lists in this order and they are
// looked up by kind. A further kind also needs an enum value and a higher KindCount.
constexpr std::array<Kind, KindCount> Kinds{
    {{"apple", kit::Tone::Red}, {"pear", kit::Tone::Gold}, {"grapes", kit::Tone::Violet}, {"berry", kit::Tone::Blue}}};

// Shows the successes in a row, from the second on.
class MiniGame_ZirovUvodorComboCounter : public Component
{
public:
    // The loader also reports a count of 0 at each stage start and after a loss, which hides the
    // sign.
    void Show(int count)
    {
        _comboText->SetText(fmt::to_string(count));
        _holder->SetActive(count > 1);
        tween::PunchScale(_comboText->GetObject(), 0.3f, 0.2f);
    }

    Ref<Label> _comboText;
    Ref<Object> _holder;
};

void AddLook(kit::Box root, MiniGame_ZirovUvodorFruitAbstract& fruit)
{
    // At 1.25 times the fruit's size, the outline measures 187.5 a side and shows around the
    // picture.
    fruit._outlineImage = root.Picture("Outline", {}).CenterOn(Align::Center, {}, FruitSize * 1.25f);
    fruit._image = root.Picture("Picture", {});
}

Template Tree(std::string sprite, std::vector<Vec2> places)
{
    // Captures by value, because the template is run long after the arguments of this call are
    // gone.
    return [=](Object& object) {
        const kit::Box tree = object;
        tree.Picture("Picture", "zirov_uvodor/" + sprite);
        for (const Vec2 place : places)
        {
            // Hidden places are the stock that ActiveTargets draws from. A target found active
            // would be passed over and never given a kind.
            const kit::Box target = tree.Area("Target").CenterOn(Align::Center, place, FruitSize).Hidden();
            AddLook(target, target.Add<MiniGame_ZirovUvodorTarget>());
            target.Add<kit::PopIn>();
            target.Add<Animator>().Add("Beckon", Clip::Looping(0.7f).Breathe("Outline", Vec3(0.05f)));
        }
    };
}

std::vector<MiniGame_ZirovUvodorStage> Stages()
{
    // The round tree has 9 places, the wide one 10 and the tall one 8. That covers the 6 targets a
    // stage with four kinds begins with, and the rest are left for those revealed later.
    const Template round = Tree(
        "tree_round",
        {{-110, 400}, {110, 390}, {-270, 240}, {0, 230}, {270, 230}, {-320, 40}, {-110, 50}, {120, 60}, {320, 30}});
    const Template wide = Tree("tree_wide", {{-190, 370},
                                             {10, 410},
                                             {210, 360},
                                             {-340, 190},
                                             {-110, 200},
                                             {120, 210},
                                             {340, 180},
                                             {-250, 10},
                                             {0, 40},
                                             {250, 10}});
    const Template tall = Tree(
        "tree_tall", {{0, 440}, {-130, 280}, {130, 280}, {-240, 100}, {0, 120}, {240, 100}, {-160, -70}, {160, -70}});
    // The wait is the middle of a range 0.3 seconds to either side, so it must stay above 0.3. A
    // wait of 0.7 gives pauses of 0.4 to 1 second.
    const auto stage = [](const Template& tree, int kinds, int stops, float wait, float speed, float pitch) {
        return MiniGame_ZirovUvodorStage{._colorTypeCount = kinds,
                                         ._initialTargetNumber = std::max(3, kinds + 2),
                                         ._fruitToCollectToWin = stops,
                                         ._targetsHolderTemplate = tree,
                                         ._minWaitingTimeToRespawn = wait - 0.3f,
                                         ._maxWaitingTimeToRespawn = wait + 0.3f,
                                         ._initialFruitSpeed = speed,
                                         ._speedComboIncrease = 0.02f,
                                         ._maximumSpeedMultiplicator = 1.3f,
                                         ._musicStagePitch = pitch,
                                         ._maxMusicStagePitch = pitch + 0.05f};
    };
    // Each stage asks for more stops than the one before, from 4 to 25. The last record is the one
    // that repeats, so it sets the pace of all later stages.
    return {stage(round, 1, 4, 0.8f, 1, 1),     stage(wide, 2, 8, 1.3f, 1, 1.02f),
            stage(tall, 3, 12, 1.3f, 1, 1.04f), stage(round, 4, 16, 1.2f, 1.05f, 1.07f),
            stage(wide, 4, 20, 1, 1.25f, 1.1f), stage(tall, 4, 25, 0.7f, 1.7f, 1.14f)};
}

void Tune(MiniGame_ZirovUvodorLoader& game)
{
    game._stageList = Stages();
    // World units, like the distance a fruit reports, and much smaller than canvas units such as
    // FruitSize.
    game._perfectDistance = 0.35f;
    game._niceDistance = 0.7f;
    game._farDistance = 1.15f;
    game._perfectScore = 14;
    game._niceScore = 9;
    game._farScore = 5;
    // Must stay negative, since UpdateScore recognises a loss by its sign.
    game._loseScore = -15;
    game._combo3Score = 2;
    // With these values, a perfect stop as the fourth success in a row pays 14 + 4 = 18, and a
    // catch at that point 11 + 4 = 15.
    game._combo4Score = 4;
    game._maxScore = 1000;
    game._multiScoreDifferenceMultiplicator = 0.4f;
    game.TuneBot("fruits");
}

void BuildFruit(Object& object)
{
    const kit::Box root = kit::Box(object).CenterOn(Align::Center, {}, FruitSize);
    auto& fruit = root.Add<MiniGame_ZirovUvodorPawnedFruit>();
    AddLook(root, fruit);
    // Covers the fruit itself and serves the catch, unlike the kind's button at the bottom, which
    // serves the stop.
    fruit._button = root.Add<Button>();
    // While the fruit drops, its outline swings between 187.5 and 300 a side.
    fruit._outlineSizeTarget = FruitSize * 2.f;
    // A falling fruit is hard to hit.
    root.GetRect()._touchMargin = 50;
}

void AddSpawner(kit::Box area, MiniGame_ZirovUvodorLoader& game)
{
    // A fruit is lost once it is almost wholly off the screen.
    const kit::Box field = area.Area("FruitsArea").Stretch({-130, -200, -130, 0});
    auto& spawner = field.Add<MiniGame_ZirovUvodorSpawnerManager>();
    // The spawner's OnCreate subscribes to the loader's events, so this has to be set before it
    // runs.
    spawner._loader = game;
    spawner._fruitsAreaTransform = field;
    spawner._fruitPawnTemplate = BuildFruit;
    // Fruits are 150 wide and start at the field's left or right edge, so they stick out at first
    // and are not yet watched for leaving. The height of 600 spreads them up to 300 above or below
    // the spawner's middle.
    for (const Align side : {Align::Left, Align::Right})
        spawner._spawnerTransformList.push_back(field.Area("Spawner").CenterOn(side, {0, 180}, {10, 600}));
}

void AddKinds(kit::Box area, MiniGame_ZirovUvodorLoader& game)
{
    const kit::Box row = area.Row("Buttons", 24).Dock(Edge::Bottom, 240, {20, 70});
    // Each pass adds one entry to both lists, which keeps sprites and buttons at the same index.
    // Four buttons of 232 and three gaps of 24 fill a width of 1000.
    for (const auto& [name, tone] : Kinds)
    {
        const std::string sprite = fmt::format("zirov_uvodor/{}", name);
        game._fruitSpriteList.push_back({kit::SpriteNamed(sprite), kit::SpriteNamed(sprite + "_target"),
                                         kit::SpriteNamed(sprite + "_outline"), kit::ShadesOf(tone).face});

        // Hidden until ChooseKinds picks this kind for a stage.
        const auto button = row.BlankButton(name, tone, 56).Size(232, 240).Hidden();
        button.Shape("Plate", palette::Cream, Image::FullyRound).CenterOn(Align::Center, {}, {186, 186});
        button.Picture("Fruit", sprite).CenterOn(Align::Center, {}, FruitSize);
        auto& stopper = button.Add<MiniGame_ZirovUvodorButtonFruit>();
        stopper._loader = game;
        stopper._button = button;
        game._fruitButtonList.push_back(stopper);
    }
}

void AddComboCounter(kit::Box area, MiniGame_ZirovUvodorLoader& game)
{
    // Sits on the play area and not on the sign, so it does not switch off its own object when it
    // hides the sign.
    auto& counter = area.Add<MiniGame_ZirovUvodorComboCounter>();
    const auto sign =
        area.Picture("Combo", "zirov_uvodor/sign").CenterOn(Align::Center, {-370, -320}, {250, 260}).Hidden();
    sign.Add<kit::PopIn>();
    counter._holder = sign;
    counter._comboText = sign.Label("Count", kit::Style::Title).CenterOn(Align::Center, {0, 10}, {200, 100});
    sign.Label("Caption", kit::Style::Caption, "p_minigame_fruits_combo").CenterOn(Align::Center, {0, 80}, {200, 50});
    game.ComboCountUpdate.Add(counter, &MiniGame_ZirovUvodorComboCounter::Show);
}
} // namespace

void BuildZirovUvodor(Object& object)
{
    auto& game = object.Add<MiniGame_ZirovUvodorLoader>();
    // Fills the stage list, without which Stage() has no record to return once the game launches.
    Tune(game);

    const minigame::Canvas screen = minigame::AddCanvas(object);
    const kit::Box area = screen.playArea;
    game._canvas = screen.canvas;
    // Stays hidden until SetUpStage shows it, shortly before the first tree is grown inside it.
    game._treeImageTransform = area.Area("Trees").CenterOn(Align::Center, TreeCenter, {1000, 1160}).Hidden();
    AddComboCounter(area, game);
    AddSpawner(area, game);
    AddKinds(area, game);
    minigame::AddSoloGoal(screen);
}
} // namespace tov::fruits

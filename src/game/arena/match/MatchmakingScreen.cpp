/*
 * Builds the lobby screen that is up while a match is being found: the loading view with its
 * contestant cards, the matchmaker's buttons and countdown, and the ways out with their question.
 * The code here mostly creates widgets and stores them in the scene's matchmaker, customizer and
 * UI manager, which drive them afterwards. The loading view reacts by itself: a contestant's
 * Presented event fills that contestant's card and moves the matching trail of steps, and the end
 * of its "Out" clip has the UI manager put the view away.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/arena/ArenaScene.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/Arena_Manager.h"
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/contestants/StageMovers.h"
#include "game/arena/hud/Arena_UIManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/kit/MotionWidgets.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

// A button whose caption the matchmaker can find and change. It starts hidden.
kit::Node<Button> AddButton(kit::Box parent, std::string name, std::string textId, Tone tone)
{
    const auto button = parent.Button(std::move(name), std::move(textId), tone).Hidden();
    kit::ButtonLook::Of(*button)._caption->GetObject().SetName("Text");
    return button;
}

void AddLogo(kit::Box screen, Arena_Customizer& customizer)
{
    const kit::Box holder = screen.Area("LogoHolder").CenterOn(Align::Center, {0, 500}, {860, 520});
    customizer._gameLogo = holder.Picture("Logo", {});
    // Grows from 0.3 to full size in half a second; OutBack carries it a little past full size
    // before it settles.
    const Clip in = Clip::Once(0.5f).Scale("Logo", {{0, 0.3f}, {0.5f, 1, Ease::OutBack}});
    // The logo stays at full size for the first half second and only then shrinks to 0.8 while it
    // shifts by 40.
    const Clip out =
        Clip::Once(0.9f).Scale("Logo", {{0.5f, 1}, {0.9f, 0.8f}}).Move("Logo", {{0.5f, {}}, {0.9f, {0, 40, 0}}});
    customizer._logoAnimator = holder.Add<Animator>().Add("In", in).Add("Out", out);
    customizer._logoAnimator->_blendSeconds = 0.2f;
}

// A card starts out waiting: portrait hidden, spinner turning, "?" for a name. The contestant's
// Presented event switches all three at once and brings the name to show.
void AddCard(kit::Box row, std::string name, Arena_CharacterBox& contestant)
{
    const kit::Box card = row.Panel(std::move(name)).Size(400, 510);
    const kit::Box frame = card.Area("Frame").Pin(Align::Top, {0, -22}, {356, 356});
    const kit::Box portrait = AddPortrait(frame, contestant, 44).Hidden();
    portrait.Add<kit::PopIn>();
    const kit::Box waiting = frame.Spinner("Waiting", 150);
    const auto label = AddNameLabel(card, Style::Heading).Dock(Edge::Bottom, 100, {20, 24});
    label->SetText("?");
    if (contestant._isPlayer)
        AddYouTag(portrait, {170, 64});

    // The handler keeps references to objects of this card, so it is registered under the card's
    // own label and not under the contestant.
    contestant.Presented.Add(
        *label, [&picture = portrait.Root(), &spinner = waiting.Root(), &label = *label](const std::string& shown) {
            picture.SetActive(true);
            spinner.SetActive(false);
            label.SetText(shown);
        });
}

// A trail of steps under a card, toes to the middle, whose steps glow one after the other as if someone were walking
// in.
Animator& AddStepPath(const kit::Box& trails, std::string name, float side, std::vector<Vec3>& places)
{
    const kit::Box path = trails.Area(std::move(name)).Stretch();
    constexpr int Steps = 4;
    constexpr float Stride = 0.35f;
    // Four steps and one stride more, 5 * 0.35 = 1.75 seconds a round, so the first step lands
    // again two strides after the last and the rounds can be told apart.
    Clip walk = Clip::Looping((Steps + 1) * Stride);
    for (int step = 0; step < Steps; ++step)
    {
        const std::string part = fmt::format("Step{}", step + 1);
        // With a side of -1 the steps stand at x = -330, -246, -162 and -78, each 84 nearer the
        // middle, and y swings between -16 and 16 like left and right feet.
        const Vec2 place{side * (330.f - static_cast<float>(step) * 84), step % 2 == 0 ? -16.f : 16.f};
        path.Picture(part, "arena/step")
            .CenterOn(Align::Center, place, Vec2(92))
            .Root()
            .SetLocalEuler({0, 0, side * 90});
        // Kept in walking order, from the outermost step to the one nearest the middle.
        places.emplace_back(place, 0);
        // Any moment of the walk is a whole trail: a step that has faded still shows.
        const float lands = static_cast<float>(step) * Stride;
        // Step2, for example, lands at 0.35 seconds, is fully lit at 0.47 and is back at 0.4
        // opacity at 1.225.
        walk.Fade(part, {{lands, 0.4f}, {lands + 0.12f, 1}, {lands + 2.5f * Stride, 0.4f}});
    }
    return path.Add<Animator>().Add("Walk", walk).Add("HideAll", Clip::Once(0.4f).Fade("", {{0, 1}, {0.4f, 0}}));
}

// Each contestant's trail walks until the contestant is presented; the opponent's fades when nobody was found.
void AddSteps(const kit::Box& loading, ArenaScene& scene)
{
    const kit::Box trails = loading.Area("Steps").CenterOn(Align::Center, {0, -345}, {760, 100});
    auto& steps = trails.Add<Arena_StepMover>();
    // PathB is the local player's trail on the left, under the player's card, and PathA the
    // opponent's on the right. Both are complete before Initialize is called.
    steps._pathBAnimator = AddStepPath(trails, "PathB", -1, steps._personalSteps);
    steps._pathAAnimator = AddStepPath(trails, "PathA", 1, steps._ennemySteps);
    steps.Initialize();
    scene.player.Presented.Add(steps, [&steps](const std::string&) { steps.MoveMyStep(); });
    scene.opponent.Presented.Add(steps, [&steps](const std::string&) { steps.MoveEnnemySteps(); });
}

void AddLoadingScreen(kit::Box screen, ArenaScene& scene)
{
    const VezivuvGameMode mode = VezivuvManager::Instance()->GameMode();
    const kit::Box loading = screen.Area("LoadingScreen");
    scene.ui._loadingScreen = loading;
    loading.Shape("Dim", palette::Night.WithAlpha(0.6f)).Stretch(-200);
    loading.Picture("Rays", "ui/rays")
        .CenterOn(Align::Center, {0, 500}, {1300, 1300})
        .Add<Rotate_Object>(Rotate_Object::Axes::Z, 12);
    AddLogo(loading, scene.customizer);

    const kit::Box row = loading.Row("Contestants", 10).CenterOn(Align::Center, {0, -40}, {1040, 510});
    AddCard(row, "PlayerCard", scene.player);
    // Only Multi gets an opponent card and the trails. In the other modes no Arena_StepMover is
    // made here, so code that reaches for it has to test for it first.
    if (mode == VezivuvGameMode::Multi)
    {
        row.Label("Versus", Style::Huge, "p_matchmaker_versus")
            .Size(170, 170)
            ->SetFontSize(110)
            .SetColor(palette::Gold);
        AddCard(row, "OpponentCard", scene.opponent);
        AddSteps(loading, scene);
    }
    loading.Label("Rule", Style::Overlay, "p_matchmaker_rule_" + EnumName(mode))
        .CenterOn(Align::Center, {0, -440}, {920, 150});
    // Each time the loading view is activated the local player is presented anew; After(0) puts
    // that off, so it does not run inside the activation itself.
    loading.Add<EnableHandler>()._onActivated.Add(
        scene.player, [&player = scene.player] { player.After(0, &Arena_CharacterBox::ShowLocalPlayer); });

    // The match may be under way already, so the screen lets taps through as soon as it starts to fade.
    Group& group = loading.GetGroup();
    // The view stays opaque until 0.2 seconds and is gone at 0.6, but the call at 0 already stops
    // it from blocking taps.
    const Clip out =
        Clip::Once(0.6f).Fade("", {{0.2f, 1}, {0.6f, 0}}).Call(0, group, [&group] { group._blocksRays = false; });
    auto& animator = loading.Add<Animator>().Add("Shown", {}).Add("Out", out);
    // The end of "Out" switches the loading screen off; the end of any other state, such as
    // "Shown", asks for it to be on.
    animator.Finished.Add(scene.ui,
                          [&ui = scene.ui](const std::string& state) { ui.ShowLoadingScreen(state != "Out"); });
}

// Everything the matchmaker shows in turn starts hidden here. Only the cancel and back buttons get
// their click handlers in this function; the search, bot and ready buttons are handed over without
// one.
void AddControls(kit::Box screen, ArenaScene& scene)
{
    Arena_MatchMaker& matchMaker = scene.matchMaker;
    const kit::Box column = screen.Column("Controls", 20).Pin(Align::Center, {0, -700}, {800, 400});

    matchMaker._playerNotFoundText = column.Label("NotFound", Style::Overlay, "p_matchmaker_not_found").Hidden();
    matchMaker._playerNotFoundText->SetColor(palette::Gold);
    // Activating the text is itself the signal to hide the trails, so whoever shows it need not
    // know about them.
    matchMaker._playerNotFoundText->GetObject().Add<EnableHandler>()._onActivated.Add(matchMaker, [] {
        if (const Ref<Arena_StepMover> steps = Arena_StepMover::Instance())
            steps->HideAllSteps();
    });
    matchMaker._searchOpponentButton = AddButton(column, "Search", Arena_MatchMaker::TR_GAME_MULTI, Tone::Orange);
    const auto cost = column.Amount("SearchCost", "ui/seed", Style::Overlay).Hidden();
    cost->SetText("1");
    matchMaker._searchSeedCostHolder = cost.Root();
    matchMaker._dummyGameButton = AddButton(column, "BotGame", Arena_MatchMaker::TR_GAME_SOLO, Tone::Orange);
    matchMaker._readyButton =
        AddButton(column, "Ready", "p_matchmaker_ready", Tone::Green).Height(180).Id("arena_ready");
    kit::ButtonLook::Of(*matchMaker._readyButton)._caption->SetFontSize(76);
    matchMaker._cancelSearchingButton = AddButton(column, "CancelSearch", "p_cancel", Tone::Red)
                                            .OnClick(scene.manager, &Arena_Manager::ClickOnCancelSearch);
    matchMaker._backFromMatchmakingButton =
        AddButton(column, "BackFromMatchmaking", "p_arena_back_to_island", Tone::Blue)
            .OnClick(scene.manager, &Arena_Manager::ClickOnBackToIsland);

    const kit::Box wait = screen.Pill("CancelWait").CenterOn(Align::Center, {0, -790}, {170, 170}).Hidden();
    matchMaker._cancelGameTimerHolder = wait;
    // The ring starts full, at 1, and its fill runs counterclockwise.
    matchMaker._cancelGameClockImage = wait.Picture("Clock", "arena/ring")->SetFill(Fill::CounterClockwise, 1);
    matchMaker._cancelGameTimer = wait.Label("Seconds", Style::Title);
}

// Both corner buttons sit in the same spot and only open the question. Leaving happens through its
// "Leave" button, which calls the same handler as the matchmaking screen's way back to the island.
void AddWaysOut(kit::Box screen, ArenaScene& scene)
{
    Arena_UIManager& ui = scene.ui;
    const auto addCornerButton = [&ui](kit::Box parent, std::string name) {
        return AddButton(parent, std::move(name), "p_arena_quit", Tone::Red)
            .Pin(Align::TopLeft, {24, -16}, {190, 108})
            .OnClick(ui, [&ui] { ui.ShowConfirmQuit(true); });
    };
    const kit::Box holder = screen.Area("BackHolder");
    ui._backButtonHolder = holder;
    scene.matchMaker._backFromGameButton = addCornerButton(holder, "BackFromGame");
    // MiniGame::OnStart finds the button by this tag, so the two strings have to stay the same.
    scene.matchMaker._backFromGameButton->GetObject().SetTag("BackButton");
    ui._quitButton = addCornerButton(screen, "Quit");

    // Hangs from the scene's root beside the lobby screen, not inside it.
    const auto question = kit::Dialog(scene.root, "ConfirmQuit", "p_arena_quit_title");
    ui._confirmQuitPopup = question.canvas;
    question.Label("Text", Style::Body, "p_arena_quit_question");
    const kit::Box answers = question.Row("Answers");
    answers.Button("Leave", "p_arena_quit", Tone::Red)
        .Flexible()
        .OnClick(scene.manager, &Arena_Manager::ClickOnBackToIsland);
    answers.Button("Stay", "p_arena_stay").Flexible().OnClick(ui, [&ui] { ui.ShowConfirmQuit(false); });
}
} // namespace

// The game mode is read while the screen is built, so it has to be set before this call; a later
// change adds or removes no opponent card.
void AddMatchmakingScreen(ArenaScene& scene)
{
    const auto screen = kit::Screen(scene.root, "Matchmaking", ArenaScene::Lobby);
    AddLoadingScreen(screen, scene);
    AddControls(screen, scene);
    AddWaysOut(screen, scene);
}
} // namespace tov

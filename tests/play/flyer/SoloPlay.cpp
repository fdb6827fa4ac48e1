/*
 * Plays single levels of the bee game from the goals card to the won or lost popup, with the
 * pauses, purchases and special fields in between. Most tests start a flight at a chosen level,
 * let the pilot fly until the game reaches some state, and then compare the game's fields with the
 * texts on screen. Some change a level's objectives in mid-flight to force an outcome, or make the
 * server fail to see what a purchase does. Two parameterized suites repeat one scenario over
 * several levels.
 */
#include "engine/Window.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "game/arena/hud/EndGameWidgets.h"
#include "game/hub/endgame/MatchResultCard.h"
#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"
#include "game/minigames/vaz_urudeda/hud/VazUrudedaEndGameFailurePopupContent.h"
#include "main/TestLog.h"
#include "play/flyer/FlyerPlaythrough.h"

namespace tov::flyer
{
namespace
{
using VazUrudedaSolo = FlyerPlaythrough;

TEST_F(VazUrudedaSolo, CleanDropsOpenTheFinishAndWinTheFirstLevel)
{
    StartFlight(VezivuvGameMode::Solo);
    Wait(0.7);
    EXPECT_EQ(TextOf("LevelGoals/Level"), "Level 1");
    // The card counts the finish among the hoops, and the counter the hoops before it: the card says so.
    EXPECT_EQ(TextOf("LevelGoals/Hoops/Number"), "5");
    EXPECT_EQ(TextOf("LevelGoals/Hoops/Caption"), "Hoops in all");
    EXPECT_THAT(TextOf("LevelGoals/Caption"),
                testing::EndsWith("the last hoop! The counter at the top shows the hoops left before it."));
    Screenshot("flyer/goals");
    // A tap while the goals card is up must not start the flight.
    Flap();
    EXPECT_FALSE(Flyer().gameStarted);

    WaitFor("TapToFly");
    EXPECT_EQ(TextOf("TopBar/Hoops"), "4");
    EXPECT_TRUE(Flyer().allHoopsInLevel.back()->hoopClosed->IsActive());
    Screenshot("flyer/ready");

    FlyUntil([] { return Flyer().buzzingLevel == 3; });
    // Gives the texts a few frames to catch up with the state that ended the flight.
    Step(5);
    EXPECT_EQ(TextOf("FlyerHud/Buzzing"), "BUZZING! 3");
    // Three of the four hoops before the finish are behind the bee.
    EXPECT_EQ(TextOf("TopBar/Hoops"), "1");
    EXPECT_TRUE(IsShown("TopBar/MaxBuzz/Done"));
    EXPECT_TRUE(Bee().buzzingTrailVFX[1]->IsActive());
    EXPECT_FALSE(IsShown("Lesson1"));
    EXPECT_EQ(TimesPlayed("FlyerBuzz"), 3);
    Screenshot("flyer/buzzing");

    FlyUntil([] { return Flyer().endReached; });
    Wait(0.3);
    Screenshot("flyer/finish");
    EXPECT_EQ(TimesPlayed("FlyerStart"), 1);
    EXPECT_EQ(TimesPlayed("FlyerAmbience"), 1);
    EXPECT_GT(Flyer().bottomFloorPool->poolCounter, 0) << "the floor runs on ahead of the bee";
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    WaitFor("SeedGain/Collect");
    EXPECT_EQ(ReadPlayer("mini_games/solo_level/vaz_urudeda"), 2);

    // A game of levels scores no points: its card shows the level won, on a full bar.
    const auto& result = Find("SeedGain/Result")->Require<animManagerEndGame>();
    WaitUntil([&] { return result.scoreReachedEnd; }, "the bar fills", 3);
    EXPECT_EQ(TextOf("SeedGain/Result/Score"), "Level 1");
    EXPECT_EQ(TextOf("SeedGain/Result/Best"), "Level complete!");
    EXPECT_EQ(Find("SeedGain/Result")->Require<MatchResultCard>()._fill->_fillAmount, 1);
    Wait(1);
    Screenshot("flyer/won");
}

TEST_F(VazUrudedaSolo, TheFirstGameEverCanBeLeft)
{
    StartOnIsland({{"level", 20}, {"stars/count", 10}});
    EnterArena("vaz_urudeda", VezivuvGameMode::Solo);
    BeginMatch();
    WaitFor("TapToFly");
    Screenshot("flyer/first-game");
    Tap("BackFromGame");
    Tap("ConfirmQuit/Leave");
    WaitForIsland();
}

TEST_F(VazUrudedaSolo, TheFlowAfterTheFirstGameWaitsForTheIsland)
{
    Value::Map record{{"level", 1}, {"stars/count", 10}, {"tutorial", nullptr}, {"tutorial/version", "1_7_3"}};
    // Marks these steps as both opened and resolved. The first game's step, added after the loop,
    // is opened only, which leaves it as the one to play.
    for (const char* done : {"build", "donation", "thief", "dealer_seeds", "vezivuv"})
    {
        record.emplace(std::string("tutorial/access/") + done, true);
        record.emplace(std::string("tutorial/resolutions/") + done, true);
    }
    record.emplace("tutorial/access/unlock_first_game", true);
    StartOnIsland(std::move(record));
    WaitUntil([this] { return Find("Fox_unlock_first_game") && Find("Fox_unlock_first_game")->IsActiveInTree(); },
              "the first game's fox shows");
    Wait(0.5);
    TapAt(PointOf(*Find("Fox_unlock_first_game")));
    Tap("prompt dark/Continue");
    Tap("Play");
    WaitForHub();
    Tap("prompt lite/Bubble");
    Tap("prompt dark/Continue");
    Wait(1);
    PressMode("vaz_urudeda", VezivuvGameMode::Solo);
    WaitForArena();
    BeginMatch();
    WaitFor("TapToFly");
    // The condition does the playing: each check flaps once and lets two seconds pass. So few taps
    // cannot carry the bee far, and its lives run out.
    WaitUntil(
        [this] {
            Flap();
            Wait(2);
            return IsShown("OutOfLives");
        },
        "the bee has crashed out", 120);
    Tap("OutOfLives/Quit");
    Tap("Failure/Close", 10);
    WaitForHub();
    Tap("Hub/Close");
    WaitForIsland();
    // The flow that the closing starts speaks on the island, and gives the island's buttons back as it goes on.
    Tap("prompt dark/Continue", 10);
    Screenshot("flyer/after-first-game");
}

// A first game pays even when it is lost, so that the card shows its row of rewards too.
TEST_F(VazUrudedaSolo, TheLostPopupGrowsByItsPartsAndStaysOnEveryScreen)
{
    StartFlight(
        VezivuvGameMode::Solo,
        {{"mini_games/solo_level/vaz_urudeda", 1}, {"stars/count", 10}, {"ftue/firstMiniGameLaunched", nullptr}});
    WaitFor("TapToFly");
    CrashUntilOutOfLives();
    EXPECT_EQ(TextOf("OutOfLives/Title"), "Out of lives!");
    Tap("OutOfLives/Quit");
    WaitFor("Failure/Retry");
    Wait(1);
    const auto& popup = *World::Get().Find<VezivuvEndGamesFailurePopup>();
    // Beside the match's card, which leaves out an empty row of rewards, it grows by the retry and the body alone.
    WaitUntil([&] { return Rect::Of(popup._result->GetObject()).Height() == MatchResultCard::FullHeight; },
              "the card shows the rewards");
    Step(2);
    // How much the card has grown since the popup opened. The popup must have grown by exactly
    // this, plus the retry section and the content's own height.
    const float card = Rect::Of(popup._result->GetObject()).Height() - popup._resultStartHeight;
    EXPECT_EQ(popup._popupRectTransform->Height(), popup._startSizeDelta.y + card +
                                                       VezivuvEndGamesFailurePopup::RetrySectionHeight +
                                                       VazUrudedaEndGameFailurePopupContent::Height);
    // Two upright windows, 9:16 and the narrower 3:7, and a wide one at 16:9.
    for (const Int2 window : {Int2(540, 960), Int2(450, 1050), Int2(960, 540)})
    {
        Window::Get().Resize(window);
        // The layout needs frames to follow the new size before its boxes are measured.
        Step(2);
        const Box2 screen = Screen::Area();
        const Box2 title = Find("Failure/Title")->Require<Rect>().ScreenBox();
        const Box2 retry = Find("Failure/Retry")->Require<Rect>().ScreenBox();
        const float margin = 0.02f * screen.Size().y;
        EXPECT_TRUE(screen.Contains(title.min) && screen.Contains(title.max)) << "the title is cut at " << window.x;
        EXPECT_GT(retry.min.y, screen.min.y + margin) << "the retry touches the edge at " << window.x;
        Screenshot(fmt::format("flyer/lost-popup-{}x{}", window.x, window.y));
    }
    // Back to the first of the sizes tried before the test taps its way out.
    Window::Get().Resize({540, 960});
    Tap("Failure/Close");
    WaitForHub();
}

TEST_F(VazUrudedaSolo, QuickTapsFlapOnceEach)
{
    StartSolo(1);
    for (int tap = 0; tap < 3; ++tap)
    {
        PressAt({430, 330});
        // The press is held over three frames, yet it must count as one flap.
        Step(3);
        Release();
    }
    EXPECT_EQ(TimesPlayed("FlyerFlap"), 3);
}

TEST_F(VazUrudedaSolo, TheBramblesEndAFlightWithoutBuzz)
{
    StartSolo(2);
    Screenshot("flyer/lesson-rims");
    // A goal of 99 cannot be met in this flight, so reaching the finish is not enough to win.
    Flyer().levelsToLoad[0].objectiveTotalBuzz = 99;
    FlyUpTo(HoopType::endHoop);
    Screenshot("flyer/brambles");
    FlyToTheEnd();
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    // One goal met and the other missed: the popup marks each by itself, and a single miss loses
    // the level.
    WaitFor("Failure/MaxBuzz/Yes");
    EXPECT_TRUE(IsShown("Failure/TotalBuzz/No"));
    EXPECT_FALSE(IsShown("Failure/TotalBuzz/Yes"));
    Wait(1);
    Screenshot("flyer/lost");
}

TEST_F(VazUrudedaSolo, InFrenchTheGoalsAndTheLostPanelNameTheLevelInFrench)
{
    // Set before StartFlight, which launches the game with these options.
    _options.platform.language = "fr";
    StartFlight(VezivuvGameMode::Solo, {{"mini_games/solo_level/vaz_urudeda", 2}});
    Wait(0.7);
    EXPECT_EQ(TextOf("LevelGoals/Level"), "Niveau 2");
    EXPECT_EQ(TextOf("LevelGoals/Hoops/Caption"), "Cerceaux en tout");
    WaitFor("TapToFly");
    Flyer().levelsToLoad[0].objectiveTotalBuzz = 99;
    FlyUntil([] { return Flyer().buzzingLevel == 1; });
    Step(5);
    EXPECT_EQ(TextOf("FlyerHud/Buzzing"), "BZZZ ! 1");
    FlyToTheEnd();
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    WaitFor("Failure/MaxBuzz/Yes");
    EXPECT_EQ(TextOf("Failure/Level"), "Niveau 2");
    // A lost level says so, where a won one would fill the bar.
    const auto& result = Find("Failure/Result")->Require<animManagerEndGame>();
    // The fill is compared only after the animation has ended, as an empty bar at its start would
    // prove nothing.
    WaitUntil([&] { return result.scoreReachedEnd; }, "the card has played", 3);
    EXPECT_EQ(TextOf("Failure/Result/Score"), "Niveau 2");
    EXPECT_EQ(TextOf("Failure/Result/Best"), "Pas encore réussi");
    EXPECT_EQ(Find("Failure/Result")->Require<MatchResultCard>()._fill->_fillAmount, 0);
}

TEST_F(VazUrudedaSolo, AContinueIsGrantedOnceAndOnlyWhenPaid)
{
    StartSolo(12);
    const int tickets = Tickets();
    CrashUntilOutOfLives();
    EXPECT_EQ(TimesPlayed("FlyerCrash"), 3);
    Wait(1);
    Screenshot("flyer/out-of-lives");

    Tap("BackFromGame");
    Tap("ConfirmQuit/Stay");
    Wait(0.5);
    // Asking to leave and then staying must not set the bee free while the offer of a continue is
    // still open.
    EXPECT_TRUE(Bee().IsFrozen());

    test::ExpectError("could not be charged");
    // The charge is written to the player's stars, so this write fails and the popup has to stay
    // without granting a continue.
    Server().FailWrites(PlayerPath("stars"));
    Tap("OutOfLives/Continue");
    Wait(0.5);
    EXPECT_TRUE(IsShown("OutOfLives"));

    Server().ClearFailures();
    Server().SetOnline(false);
    Tap("OutOfLives/Continue");
    // Both taps fall into the time without a connection. Once it is back only one may count: the
    // tickets drop by 1, not 2, and the bee gets one life.
    Tap("OutOfLives/Continue");
    Server().SetOnline(true);
    WaitUntil([] { return Flyer().InGame(); }, "the flight goes on");
    Step(3);
    EXPECT_EQ(Tickets(), tickets - 1);
    EXPECT_EQ(Flyer().lives, 1);
    EXPECT_EQ(Bee().body->_mass, 1.5f) << "the level's effect comes back";

    WaitFor("OutOfLives");
    Tap("OutOfLives/Quit");
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    WaitFor("Failure/MaxBuzz/No");
    EXPECT_EQ(TextOf("Failure/Level"), "Level 12");
}

TEST_F(VazUrudedaSolo, ABonusOutOfStockCostsATicketAndIsUsedAtOnce)
{
    // One ticket more than TicketCost. Buying the snail uses up the last one, so the count ends at
    // 0.
    StartSolo(10, 1 + VezivuvManager::TicketCost);
    Tap("BonusBar/shield");
    EXPECT_TRUE(Bee().HasShield());

    Tap("BonusBar/snail");
    Wait(0.6);
    EXPECT_TRUE(Bee().IsFrozen());
    EXPECT_EQ(TextOf("BonusPopup/Description"), "Lower the speed of your bee");
    Screenshot("flyer/bonus");
    // Read before the purchase, as the snail cuts the speed to three quarters of what it was.
    const float speed = Bee().speed;
    Tap("BonusPopup/Buy");
    WaitUntil([] { return Flyer().InGame(); }, "the flight goes on");
    EXPECT_EQ(Bee().speed, speed * 0.75f);
    EXPECT_EQ(Flyer().bonusRetryNb, 0);
    EXPECT_EQ(Tickets(), 0);

    Tap("BonusBar/buzz");
    // No ticket is left, so this purchase must change nothing, and closing the popup resumes the
    // flight.
    Tap("BonusPopup/Buy");
    Wait(0.3);
    EXPECT_EQ(Flyer().buzzingLevel, 0);
    Tap("BonusPopup/Close");
    EXPECT_TRUE(Flyer().InGame());
}

TEST_F(VazUrudedaSolo, AnEarthquakeSqueezesTheFieldForSixHoops)
{
    StartSolo(19);
    const auto floorLift = [] { return Flyer().bottomFloorPool->transforms.front()->LocalPosition().y; };
    FlyUntil([this] { return IsShown("Alert_earthquake"); });
    // The alert comes two hoops ahead of the earthquake's own hoop.
    EXPECT_EQ(Flyer().currentHoopNbInLevel, Flyer().earthquakeHoop - 2);
    FlyUntil([] { return Flyer().isEarthquake; });
    Screenshot("flyer/earthquake-alert");
    // The floor has nearly finished rising by now, so the hoop should have reached its squeezed
    // height as well.
    FlyUntil([&] { return floorLift() > 1.79f; });
    EXPECT_NEAR(Flyer().CurrentHoop()->GetObject().Position().y, Flyer().CurrentHoop()->earthquakeYPos, 0.05);
    Screenshot("flyer/earthquake");
    FlyUntil([] { return Flyer().earthquakeDone; });
    EXPECT_EQ(Flyer().currentHoopNbInLevel, Flyer().earthquakeHoop + 6);
    // With the game paused the bee is out of danger while the floor sinks back, which goes on
    // regardless.
    Flyer().PauseGame();
    WaitUntil([&] { return floorLift() == 0; }, "the floor is back", 5.1);
}

TEST_F(VazUrudedaSolo, HeartsFloatBesideTheLaterHoopsAndGiveAShield)
{
    StartSolo(24);
    const auto heartAhead = [] {
        // Looks for an active heart in front of the bee, less than 3.5 units away, so that the
        // picture shows it before it is taken.
        for (const auto* heart : World::Get().FindAll<MiniGames_VazUrudedaHeartBonus>())
            if (const float ahead = heart->GetObject().Position().x - Bee().GetObject().Position().x;
                ahead > 0 && ahead < 3.5f && heart->GetObject().IsActive())
                return true;
        return false;
    };
    FlyUntil(heartAhead);
    Screenshot("flyer/heart");
    // The end of the level stops the flight too, so a missed heart shows up as a wrong count
    // below.
    FlyUntil([] { return TimesPlayed("FlyerHeart") > 0 || Flyer().endReached; });
    EXPECT_EQ(TimesPlayed("FlyerHeart"), 1);
    EXPECT_TRUE(Bee().HasShield());
}

// What the camera sees of the play field, which lies at z = 0.
Bounds ViewOf(const Camera& camera)
{
    // Multiplying by (1, 1, 0) drops the camera's own depth and puts the centre on the field.
    const Vec3 center = camera.GetObject().Position() * Vec3(1, 1, 0);
    // The half width follows from the aspect: a half height of 5 at 9:16 gives 2.8125.
    const Vec3 half{camera._halfHeight * camera.Aspect(), camera._halfHeight, 0};
    return {center - half, center + half};
}

// Whether the row's pieces lie edge to edge across the view.
bool CoversView(const MiniGames_VazUrudedaBackgroundPool& row, const Bounds& view)
{
    std::vector<Bounds> pieces;
    for (const Ref<Object>& piece : row.transforms)
        pieces.push_back(piece->Require<RepeatingPiece>().WorldBounds());
    // The pieces are visited from left to right, since the covered stretch below grows from the
    // left edge only.
    std::ranges::sort(pieces, {}, [](const Bounds& piece) { return piece.min.x; });
    // The right end of what is covered so far. For a view from -3 to 3, pieces from -4 to 0 and 0
    // to 4 move it to 0 and then 4, which covers the view. If the second began at 0.5 it would
    // stay at 0, and the gap would be found. The tolerance of 0.01 forgives rounding at the seams.
    float reached = view.min.x;
    for (const Bounds& piece : pieces)
        if (piece.min.x <= reached + 0.01f)
            reached = std::max(reached, piece.max.x);
    return reached >= view.max.x;
}

class VazUrudedaOneFlap : public FlyerPlaythrough, public testing::WithParamInterface<int>
{
};

// One flap drops the bee onto the rim of the first lesson's hoop, which throws it back. Left alone, it crashes in view,
// over a floor that is there, until the level is lost.
TEST_P(VazUrudedaOneFlap, ABeeLeftAloneLosesTheLevelInTheField)
{
    StartSolo(GetParam());
    Flap();
    float farthest = Bee().GetObject().Position().x;
    // A failed ASSERT leaves only the lambda it stands in, so the loop asks for fatal failures
    // itself to stop early.
    PlayUntil([this] { return IsShown("OutOfLives") || HasFatalFailure(); },
              [&] {
                  const Bounds view = ViewOf(*Flyer().gameCamera);
                  const Vec3 bee = Bee().GetObject().Position();
                  ASSERT_TRUE(view.Contains(bee)) << "the bee has left the field at " << bee.x << ", " << bee.y;
                  ASSERT_TRUE(CoversView(*Flyer().bottomFloorPool, view)) << "a gap in the floor at " << bee.x;
                  ASSERT_TRUE(CoversView(*Flyer().topFloorPool, view)) << "a gap in the ceiling at " << bee.x;
                  farthest = std::max(farthest, bee.x);
                  // The rim may throw the bee back a little, but by less than one unit from its
                  // farthest point.
                  ASSERT_GT(bee.x, farthest - 1) << "the bee flies back";
              },
              40);
    // After a failed check the popup may not be there, so the test stops before it taps.
    if (HasFatalFailure())
        return;
    // The match may already be over, and then there is no popup left to quit.
    if (!Match().GameEnded())
        Tap("OutOfLives/Quit");
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
}

INSTANTIATE_TEST_SUITE_P(TheLessons, VazUrudedaOneFlap, testing::Values(1, 2, 3));

// A level, the kind of hoop to look for in it, and a name. The name serves both the screenshot and
// the test, so it must be unique and made of characters that GoogleTest accepts in test names.
struct Sight
{
    int level;
    HoopType hoop;
    const char* picture;
};

class VazUrudedaSights : public FlyerPlaythrough, public testing::WithParamInterface<Sight>
{
};

TEST_P(VazUrudedaSights, ASpecialHoopIsPassedUnderItsTheme)
{
    StartSolo(GetParam().level);
    FlyUpTo(GetParam().hoop);
    Screenshot(fmt::format("flyer/{}", GetParam().picture));
    // Held from before the drop, because CurrentHoop moves on to the next hoop once this one is
    // done.
    const auto hoop = Flyer().CurrentHoop();
    // Ends whether the hoop was won or missed, and the check after it tells the two apart.
    FlyUntil([&] { return !hoop->isCurrent; });
    EXPECT_TRUE(hoop->isWon);
}

// The prefix is left empty, so the picture's name is what tells the cases apart in the results.
INSTANTIATE_TEST_SUITE_P(
    , VazUrudedaSights,
    testing::Values(Sight{11, HoopType::sLocked, "tropics"}, Sight{14, HoopType::sDBonusBuzzingShield, "winter"},
                    Sight{21, HoopType::rWide, "inverted"}, Sight{20, HoopType::sCarnivorous, "volcano"},
                    Sight{25, HoopType::sMoving, "savanna"}, Sight{34, HoopType::sPiledHoop, "village"}),
    [](const auto& info) { return info.param.picture; });
} // namespace
} // namespace tov::flyer

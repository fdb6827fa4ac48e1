/*
 * Plays the honey game with a HoneyPlayer or with single taps, and checks the score, the pot, the
 * bees, the timing of the cells and how even the bot is. Tests about one cell's clock pause the
 * game and fill the cell themselves through Activate, so that the seconds are known. The bot is
 * judged over a series of matches, because a single result would say little.
 */
#include "engine/ui/Image.h"
#include "game/minigames/vuvaz_ediri/MiniGame_Bee.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeePotProgression.h"
#include "play/arena/ArenaPlaythrough.h"
#include "play/arena/HoneyPlayer.h"

namespace tov::bee
{
namespace
{
class VuvazEdiri : public ArenaPlaythrough
{
protected:
    static size_t CellCount() { return World::Get().FindAll<MiniGame_BeeCell>().size(); }
    static std::vector<MiniGame_BeeAnimal*> Bees() { return World::Get().FindAll<MiniGame_BeeAnimal>(); }

    // Plays on until taps are accepted and a red cell is out, then returns that cell. The match
    // must still be running at that point: PlayUntil also stops at the end of a match, and the
    // cell is dereferenced without a test.
    MiniGame_BeeCell& PlayUntilRed()
    {
        const auto isRedInPlay = [] {
            return MiniGame_Bee::Instance()->ClickActivated() && HoneyPlayer::FindCell(BeeCellType::RED);
        };
        PlayUntil(isRedInPlay, HoneyPlayer(*this));
        return *HoneyPlayer::FindCell(BeeCellType::RED);
    }

    // A newcomer who reads the goal before the first move, and then looks for the honey, is not lost on the way.
    void ReadTheGoalThenLookForHoney(const std::string& title)
    {
        StartOnIsland(Regular());
        // The steps of StartMatch are spelled out because its last one, BeginMatch, would tap the
        // goal card away before it could be read.
        EnterArena("abeilles", VezivuvGameMode::Solo);
        WaitUntil([] { return Match().GameStarted(); }, "the match starts");
        WaitUntilGone("Matchmaking/LoadingScreen");
        WaitFor("GoalCard/Start");
        EXPECT_EQ(TextOf("GoalCard/Title"), title);
        EXPECT_EQ(TextOf("GoalCard/Points"), "750 points");
        Wait(0.5);
        Screenshot("arcade/vuvaz-ediri-goal-" + _options.platform.language);

        // The game waits while the card is read.
        Wait(12);
        EXPECT_FALSE(HoneyPlayer::FindCell(BeeCellType::HONEY));
        EXPECT_FALSE(Match().GameEnded());
        Tap("GoalCard/Start");
        WaitUntil([] { return HoneyPlayer::FindCell(BeeCellType::HONEY); }, "honey comes", 5);
        Wait(5.5);
        EXPECT_FALSE(Match().GameEnded()) << "the first honey lasts longer than a newcomer's first look for it";
    }
};

TEST_F(VuvazEdiri, AnAttentivePlayerWinsSoloInAMinuteOrTwo)
{
    StartMatch("abeilles", VezivuvGameMode::Solo);
    EXPECT_EQ(CellCount(), 11);
    WaitUntil([] { return HoneyPlayer::FindCell(BeeCellType::HONEY); }, "honey comes");
    TapAt(PointOf(HoneyPlayer::FindCell(BeeCellType::HONEY)->GetObject()));
    Step(2);
    EXPECT_EQ(Score(), 7);
    EXPECT_EQ(TextOf("Pot/Count"), "1/10");
    PlayUntil([this] { return IsShown("PotSequence"); }, HoneyPlayer(*this));
    Wait(0.6);
    // The cells are cleared away while the full pot has its sequence, and the next stage brings 14
    // new ones.
    EXPECT_EQ(CellCount(), 0);
    Screenshot("arcade/vuvaz-ediri-pot");
    EXPECT_EQ(TimesPlayed("HoneyPotClick"), 1);
    Wait(1.1);
    Screenshot("arcade/vuvaz-ediri-confetti");
    WaitUntil([] { return CellCount() == 14; }, "the next stage starts", 1);
    Step(2);
    EXPECT_EQ(TextOf("Pot/Count"), "0/20");
    EXPECT_EQ(CountAnalytics("ArenaLevelCompleted"), 1);

    PlayUntil([] { return Score() >= 750; }, HoneyPlayer(*this));
    EXPECT_GT(Match().CurrentTimer(), 60);
    EXPECT_LT(Match().CurrentTimer(), 120);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(VuvazEdiri, TheSoloGoalIsToldFirstAndTheFirstHoneyWaitsForAReader)
{
    ReadTheGoalThenLookForHoney("Your goal");
    Screenshot("arcade/vuvaz-ediri-first-honey");
}

TEST_F(VuvazEdiri, InFrenchTheGoalIsToldInFrench)
{
    // Has to be set before the helper starts the game.
    _options.platform.language = "fr";
    ReadTheGoalThenLookForHoney("Ton objectif");
}

TEST_F(VuvazEdiri, APlayerWhoDoesNothingLoses)
{
    StartMatch("abeilles", VezivuvGameMode::Solo);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    EXPECT_EQ(TimesPlayed("MissClickEmpty"), 1);
}

TEST_F(VuvazEdiri, ARedCellScoresNothingAndLeftAloneLetsOutBees)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    // With both ends of the range at 1000 seconds, the stage's own timer sends no further swarm
    // during the test, so the bees seen later come from a red cell.
    for (MiniGame_BeeStage& stage : MiniGame_Bee::Instance()->_stageList)
        stage._minBeeSpawningTime = stage._maxBeeSpawningTime = 1000;
    PlayUntil([] { return Score() >= 100 && Bees().empty(); }, HoneyPlayer(*this));

    const MiniGame_BeeCell& tapped = PlayUntilRed();
    const float score = Score();
    // Each of the three taps plays its own sound once, from RedCell3 down to RedCell1, and none
    // changes the score.
    for (int tap = 0; tap < 3; ++tap)
        TapAt(PointOf(tapped.GetObject()));
    EXPECT_EQ(Score(), score);
    for (const char* sound : {"RedCell3", "RedCell2", "RedCell1"})
        EXPECT_EQ(TimesPlayed(sound), 1);

    PlayUntil([] { return !Bees().empty(); }, HoneyPlayer(*this));
    Wait(0.4);
    EXPECT_EQ(Bees().size(), 3);
    // The arrival of the bees costs no life; tapping one does, below.
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 3);
    Screenshot("arcade/vuvaz-ediri-bees");

    const float scoreBeforeSting = Score();
    TapAt(PointOf(Bees().back()->GetObject()));
    EXPECT_EQ(Score(), scoreBeforeSting - 20);
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 2);
    // A sting also empties the pot. The text after the slash is left open, as it depends on the
    // stage reached.
    EXPECT_TRUE(TextOf("Pot/Count").starts_with("0/"));
}

TEST_F(VuvazEdiri, SwarmsAlsoComeOnTheirOwn)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    // Bees that arrive long after the last red cell was seen come from the stage's own timer.
    double lastRedSeen = Time::Now();
    bool hadBees = false;
    const auto isTimedSwarm = [&] {
        if (HoneyPlayer::FindCell(BeeCellType::RED))
            lastRedSeen = Time::Now();
        const bool hasBees = !Bees().empty();
        const bool haveArrived = hasBees && !std::exchange(hadBees, hasBees);
        return haveArrived && Time::Now() - lastRedSeen > 3.5;
    };
    PlayUntil(isTimedSwarm, HoneyPlayer(*this));
    EXPECT_EQ(Bees().size(), 3);
}

TEST_F(VuvazEdiri, ARefilledCellKeepsItsHoneyAndItsTime)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    MiniGame_BeeCell& cell = PlayUntilRed();
    MiniGame::PauseGame();
    WaitUntil([&] { return !cell.Activable(); }, "the red cell runs out");
    // Activate settles the cell's type by itself, so it is repeated until the type is honey.
    do
        cell.Activate(3);
    while (cell.Type() != BeeCellType::HONEY);
    // Just short of the 3 seconds given to Activate. The red cell's bees have come out by then,
    // and they must not take the new honey with them.
    Wait(2.8);
    EXPECT_GT(cell.TapsLeft(), 0);
    EXPECT_FALSE(Bees().empty());
}

TEST_F(VuvazEdiri, ACellTappedEmptyRefillsOnASingleClock)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    WaitUntil([] { return HoneyPlayer::FindCell(BeeCellType::HONEY); }, "honey comes");
    const Ref<MiniGame_BeeCell> cell = HoneyPlayer::FindCell(BeeCellType::HONEY);
    // Each tap takes from the honey, with a few frames in between, until the cell is empty well
    // before its time.
    while (cell->TapsLeft() > 0)
    {
        TapAt(PointOf(cell->GetObject()));
        Step(3);
    }
    MiniGame::PauseGame();
    Wait(0.5);
    do
        cell->Activate(3);
    while (cell->Type() != BeeCellType::HONEY);
    // The refill lasts 3 seconds: at 2.8 the cell must still be active, and at 3.2 it must not. A
    // clock left over from the first filling would end it too early.
    Wait(2.8);
    EXPECT_TRUE(cell->Activable());
    Wait(0.4);
    EXPECT_FALSE(cell->Activable());
}

TEST_F(VuvazEdiri, HoneyAboutToRunOutWobblesAndStopsOnceTappedAway)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    WaitUntil([] { return HoneyPlayer::FindCell(BeeCellType::HONEY); }, "honey comes");
    const Ref<MiniGame_BeeCell> cell = HoneyPlayer::FindCell(BeeCellType::HONEY);
    const Object& picture = cell->_image->GetObject();
    // Shortly after the honey appears the picture stands straight, so any angle other than 0 later
    // on is the wobble.
    Step(2);
    EXPECT_EQ(picture.LocalEuler().z, 0);
    WaitUntil([&] { return picture.LocalEuler().z != 0; }, "the honey wobbles", 7);
    // The wobble is a warning: the honey is still there to be tapped.
    EXPECT_EQ(cell->Type(), BeeCellType::HONEY);

    while (cell->TapsLeft() > 0)
    {
        TapAt(PointOf(cell->GetObject()));
        Step(3);
    }
    Step(2);
    EXPECT_EQ(picture.LocalEuler().z, 0);
}

TEST_F(VuvazEdiri, TheBotIsAnEvenMatch)
{
    constexpr int Matches = 12;
    int wins = 0;
    // Regular inserts its own values without replacing keys that are already there, so the record
    // has 20 tickets and not 10.
    StartOnIsland(Regular({{"stars/count", 20}}));
    EnterArena("abeilles", VezivuvGameMode::Multi);
    for (int match = 0; match < Matches; ++match)
    {
        BeginMatch();
        PlayUntilEnd(HoneyPlayer(*this));
        const EndGameOutcome outcome = WaitForOutcome();
        wins += outcome == EndGameOutcome::WIN;
        // A win and a draw both lead to the seed popup; a loss has its own screen with another
        // button.
        Tap(outcome == EndGameOutcome::LOSE ? "Failure/Close" : "SeedGain/Collect");
        WaitForHub();
        // Goes back in from the hub, and WaitForArena clears the last outcome and listens to the
        // new match, ready for the next BeginMatch.
        PressMode("abeilles", VezivuvGameMode::Multi);
        WaitForArena();
    }
    // From 2 to 10 wins out of 12 will do, which leaves room for luck but not for a one-sided bot.
    // A draw does not count as a win.
    EXPECT_GE(wins, 2);
    EXPECT_LE(wins, Matches - 2);
}

TEST(VuvazEdiriPot, ItsPictureFollowsTheHoney)
{
    std::vector<int> pictures;
    // The expected values agree with the whole part of honey * 10 / 4, held at the last index, 9:
    // 1 gives 2, 3 gives 7, and both 4 and 5 give 9.
    for (int honey = 0; honey <= 5; ++honey)
        pictures.push_back(MiniGame_BeePotProgression::PotSpriteIndex(honey, 4, 10));
    EXPECT_EQ(pictures, (std::vector{0, 2, 5, 7, 9, 9}));
}
} // namespace
} // namespace tov::bee

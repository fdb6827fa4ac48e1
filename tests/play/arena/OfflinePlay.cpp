/*
 * Plays arena matches with a single player, from the island through the hub to an outcome or an
 * early exit, and compares what the screen shows with what the database holds. Matches are driven
 * by handing a HoneyPlayer to PlayUntil, which runs until a condition on the score, flags or pot
 * is met. Losing is brought about by tapping an empty cell in solo, and by ceasing to play in a
 * challenge.
 */
#include "engine/audio/Audio.h"
#include "game/arena/hud/Arena_UIFlashWarning.h"
#include "game/services/TranslationManager.h"
#include "play/arena/ArenaPlaythrough.h"
#include "play/arena/HoneyPlayer.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{
using Offline = ArenaPlaythrough;

// The board must have an empty cell when this is called, as the result of the search is used
// without a null test.
void TapAnEmptyCell(test::Stage& stage)
{
    stage.TapAt(test::Stage::PointOf(HoneyPlayer::FindCell(bee::BeeCellType::EMPTY)->GetObject()));
}

TEST_F(Offline, SoloStartsByItselfOnceAndEndsAtTheFirstMiss)
{
    StartOnIsland(Regular());
    int starts = 0;
    // Subscribed before the arena is entered, so that a start at any later moment is counted.
    Arena_Progression::OnGameStart.Add(*this, [&starts] { ++starts; });
    EnterArena("abeilles", VezivuvGameMode::Solo);
    BeginMatch();
    EXPECT_FALSE(IsShown("Matchmaking/Ready"));
    EXPECT_EQ(Audio::Get().TimesPlayed("music/abeilles"), 1);

    PlayUntil([] { return Score() >= 49; }, HoneyPlayer(*this));
    WaitUntil([] { return HoneyPlayer::FindCell(bee::BeeCellType::HONEY); }, "there is honey");
    Wait(0.35);
    Screenshot("arena/solo");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(TimesPlayed("Countdown"), 0);
    EXPECT_EQ(Read(RoomPath() + "/users/" + PlayerId() + "/score"), Value(Score()));

    TapAnEmptyCell(*this);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    EXPECT_FALSE(World::Get().Find<MiniGame>());

    // A late report ends nothing again.
    Match().EndGame(EndGameOutcome::WIN);
    // Gives the late WIN time to show an effect: the failure text must remain and the end must
    // still be counted once.
    Wait(1);
    Screenshot("arena/solo-lost");
    EXPECT_EQ(TextOf("Failure/Content"), Translate("ui_vezivuv_end_popup_failure"));
    EXPECT_EQ(CountAnalytics("MinigameEnded"), 1);
    EXPECT_FALSE(ReadPlayer("mini_games/solo_level/abeilles").Exists());
}

TEST_F(Offline, TheIslandIsTheSameAfterAMatch)
{
    StartOnIsland(Regular());
    // Both values are read before the match, as the yardstick for the comparison at the end.
    const Value map = ReadPlayer("maps");
    const Value inventory = ReadPlayer("inventory/collectables");
    EnterArena("abeilles", VezivuvGameMode::Solo);
    BeginMatch();
    TapAnEmptyCell(*this);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    Tap("Failure/Close");
    WaitForHub();
    Tap("Hub/Close");
    WaitForIsland();
    Wait(1);
    EXPECT_EQ(ReadPlayer("maps"), map);
    EXPECT_EQ(ReadPlayer("inventory/collectables"), inventory);
}

TEST_F(Offline, AChallengeWinsFlagsLosesHeartsAndKeepsTheHighScore)
{
    // The old record of 99 lies below the first flag's 300 points, so this match is bound to beat
    // it.
    StartOnIsland(Regular({{"highScore/abeilles", 99}}));
    EnterArena("abeilles", VezivuvGameMode::Challenge);
    Wait(2);
    EXPECT_FALSE(Match().GameStarted());
    Screenshot("arena/challenge-ready");
    BeginMatch();

    PlayUntil([this] { return IsShown("Pot/PointingHand"); }, HoneyPlayer(*this));
    Screenshot("arena/challenge-pot");
    for (const float flagScore : {300, 750})
    {
        // Counted anew on each pass, so that play stops at the next flag and not at one already
        // won.
        const int flags = Match().FlagsLootCount();
        PlayUntil([&] { return Match().FlagsLootCount() > flags; }, HoneyPlayer(*this));
        // Points can go past the threshold before play stops: for 300, a score of 321 passes and
        // 322 does not.
        EXPECT_THAT(Score(), testing::AllOf(testing::Ge(flagScore), testing::Lt(flagScore + 22)));
        WaitFor("Challenge/FlyingFlag", 1);
    }
    Wait(0.2);
    Screenshot("arena/challenge-flag");
    EXPECT_EQ(TextOf("Challenge/Score"), fmt::to_string(Score()));
    EXPECT_EQ(Match().CurrentTimer(), 0);

    const Arena_UIFlashWarning& warning = *World::Get().Find<Arena_UIFlashWarning>();
    // Nobody plays from here on, so the hearts run out by themselves. The warning must stay dark
    // at two and flash at one.
    WaitUntil([] { return Match().CurrentSoloLifeCount() == 2; }, "a heart drops");
    EXPECT_FALSE(warning.IsFlashing());
    WaitUntil([] { return Match().CurrentSoloLifeCount() == 1; }, "another heart drops");
    EXPECT_TRUE(warning.IsFlashing());
    Wait(0.4);
    Screenshot("arena/challenge-last-life");

    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    EXPECT_FALSE(warning.IsFlashing());
    Wait(0.5);
    EXPECT_EQ(ReadPlayer("highScore/abeilles"), Value(Score()));
    EXPECT_EQ(ReadPlayer("Analytics/MiniGames/abeilles"),
              Value(Value::Map{{"GamesPlayedCount", 1}, {"SoloFlagsCount", 2}}));
    // The record itself now holds the new score, while the data of the last game still carries the
    // 99 it replaced.
    EXPECT_EQ(VezivuvManager::Instance()->LastGameData().at("lastHighScore"), Value(99));
}

TEST_F(Offline, TheQuitQuestionHoldsTheGameAndLeavingDeletesTheRoom)
{
    StartMatch("abeilles", VezivuvGameMode::Solo);
    // Kept now, because the path is needed after the match has been left.
    const std::string room = RoomPath();
    Tap("BackFromGame");
    // Ten seconds without a single tap must not end the match while the question is open.
    Wait(10);
    EXPECT_FALSE(Match().GameEnded());
    Screenshot("arena/quit");
    Tap("ConfirmQuit/Stay");
    EXPECT_FALSE(MiniGame::GameInPause());

    Tap("BackFromGame");
    Tap("ConfirmQuit/Leave");
    WaitForIsland();
    EXPECT_FALSE(Read(room).Exists());
}

TEST_F(Offline, ARefusedRoomStartsNothingAndLeavesAWayOut)
{
    StartOnIsland(Regular({{"ftue/minigame", nullptr}}));
    // The list names only another game, so the request for a room for this one is refused.
    Write("Backend/Games", Value::Array{"fruits"});
    EnterArena("abeilles", VezivuvGameMode::Solo);
    WaitFor("Matchmaking/NotFound");
    Wait(1);
    Screenshot("arena/no-room");
    EXPECT_FALSE(Match().GameStarted());
    Tap("Matchmaking/Quit");
    // Leaving asks for confirmation here too, although no game has started.
    Tap("ConfirmQuit/Leave");
    WaitForIsland();
}
} // namespace
} // namespace tov

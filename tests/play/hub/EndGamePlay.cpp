/*
 * Plays whole matches of one minigame through the game's own screens and checks what their end
 * shows, stores and pays. A test begins a match, wins it with a HoneyPlayer or loses it with a tap
 * on an empty cell, then compares the cards and the hub with the player's record. Rewards are
 * first noted as owed or pending and credited later, so many tests come between the two: they
 * restart the game, refuse writes or take the backend offline. Where a retry could still change a
 * count, they wait two retry periods before they read it.
 */
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/arena/hud/EndGameWidgets.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/hub/leaderboards/VezivuvLeaderboardPlayerRankSlotDisplay.h"
#include "game/player/Wallet.h"
#include "play/arena/ArenaPlaythrough.h"
#include "play/arena/HoneyPlayer.h"

namespace tov
{
namespace
{
// Currencies are read from the player's record rather than from the screen, so a test can tell a
// reward that a card merely shows from one that has been credited.
class EndGame : public ArenaPlaythrough
{
protected:
    // The record keeps tickets under "stars", so tests that refuse or write them use that path,
    // while the wallet's ledger names the same currency "tickets".
    int Tickets() { return ReadPlayer("stars/count").AsInt(); }
    int Seeds() { return ReadPlayer("seeds/count").AsInt(); }

    // A single tap on an empty cell loses the match. The cell is used without a check, so the
    // arena must be up and still have one.
    void Miss() { TapAt(PointOf(HoneyPlayer::FindCell(bee::BeeCellType::EMPTY)->GetObject())); }

    // As "rank name", from the top of the screen down.
    std::vector<std::string> LeaderboardRows()
    {
        // Gives a board that was just opened or switched time to settle before its rows are read.
        Wait(0.6);
        std::vector<std::string> rows;
        // Children come from the bottom of the screen up, so each is put in front of those before
        // it: 3, 2, 1 becomes 1, 2, 3.
        for (const auto* row : Find("Leaderboard/Rows")->GetAllInChildren<VezivuvLeaderboardPlayerRankSlotDisplay>())
            rows.insert(rows.begin(), fmt::format("{} {}", row->RankSlot().Rank,
                                                  row->RankSlot().IsPlayer ? "me" : row->RankSlot().Name));
        return rows;
    }
};

// Follows one win from its banner to the hub. The player starts with 5 seeds, and the sixth may
// come only with Collect.
TEST_F(EndGame, ASoloWinPaysOnceAndLeadsBackToTheIsland)
{
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"seeds/count", 5}});
    PlayUntilEnd(HoneyPlayer(*this));
    WaitFor("Banner/Victory");
    Wait(0.75);
    Screenshot("hub/victory");
    // Counted before the card appears, so that the one ring it adds can be told from earlier ones.
    const int rings = TimesPlayed("Sparkling");
    WaitFor("SeedGain/Collect");
    Wait(1.4);
    // The card already shows the prize, but the seed is not credited before Collect.
    EXPECT_EQ(Seeds(), 5);
    EXPECT_EQ(TimesPlayed("Sparkling"), rings + 1) << "the seed rings as it springs up";
    EXPECT_TRUE(Find("SeedGain/Prize/Sparkle")->Require<ParticleEmitter>().IsPlaying());

    // The score fills its bar; then what the match earned flies into the reward group, which flourishes as each lands.
    const auto& result = Find("SeedGain/Result")->Require<animManagerEndGame>();
    WaitUntil([&] { return result.scoreReachedEnd; }, "the score fills its bar", 3);
    EXPECT_FALSE(result.animateScore);
    // The seed flies after the flag, and until then it is nowhere to be seen, rather than on the score.
    EXPECT_FALSE(IsShown("SeedGain/Result/Seed_Animated"));
    EXPECT_EQ(TextOf("SeedGain/Result/Score"),
              fmt::to_string(VezivuvManager::Instance()->LastGameData().at("score").AsFloat()));
    EXPECT_EQ(TextOf("SeedGain/Result/Rewards/flags/Amount"), "+2");
    EXPECT_EQ(TextOf("SeedGain/Result/Rewards/seeds/Amount"), "+1");
    EXPECT_FALSE(IsShown("SeedGain/Result/Rewards/tickets"));
    WaitUntil([&] { return IsShown("SeedGain/Result/Rewards/seeds/Rays"); }, "the seed lands", 3);
    EXPECT_TRUE(IsShown("SeedGain/Result/Rewards/flags/Rays"));
    EXPECT_EQ(TextOf("SeedGain/Message"), "The safe is open! Every seed you win can help a cause you love.");
    // A first score is the best one yet.
    WaitUntil([&] { return IsShown("SeedGain/Result/HighScore"); }, "the record shows", 2);
    Wait(0.4);
    Screenshot("hub/seed_gain");

    Tap("SeedGain/Collect");
    WaitForHub();
    EXPECT_EQ(Seeds(), 6);
    EXPECT_EQ(ReadPlayer("mini_games/solo_level/abeilles"), 2);
    // Flags are not spent on arrival: they wait in the record for the journey, and the badge on
    // its button shows the same number.
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 2);
    EXPECT_EQ(TextOf("JourneyButton/Badge"), "2");
    Wait(0.4);
    Screenshot("hub/rewards_seed");
    const int bubbles = TimesPlayed("Bubble");
    WaitUntil([&] { return TimesPlayed("Bubble") > bubbles; }, "a flag reaches the backpack");
    Screenshot("hub/rewards_flags");

    // Leaving the hub and opening it again must not credit the match a second time.
    Tap("Hub/Close");
    WaitForIsland();
    OpenHub();
    EXPECT_EQ(Seeds(), 6);
}

// A win brings flags only from a certain level on: below it, the card says so, lest a single seed look like too little.
TEST_F(EndGame, BelowTheLevelOfFlagsAWinSaysWhatItBrings)
{
    // Set before the match is started, since that is what launches the game with these options.
    _options.platform.language = "fr";
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"level", 2}});
    PlayUntilEnd(HoneyPlayer(*this));
    WaitFor("SeedGain/Collect");
    const auto& result = Find("SeedGain/Result")->Require<animManagerEndGame>();
    WaitUntil([&] { return result.scoreReachedEnd; }, "the score fills its bar", 3);
    EXPECT_FALSE(IsShown("SeedGain/Result/Rewards/flags"));
    EXPECT_EQ(TextOf("SeedGain/Result/Rewards/seeds/Amount"), "+1");
    EXPECT_EQ(TextOf("SeedGain/Message"),
              "Le coffre est ouvert ! Dès le niveau 4, une victoire rapporte aussi des drapeaux pour le voyage.");
    Wait(1);
    Screenshot("hub/seed_gain_before_flags_fr");
}

// The two debts are kept in different places: the ticket's charge in the ledger on the device, the
// seed under this device's owed path in the record. Both must survive a restart and land exactly
// once.
TEST_F(EndGame, WhatIsWonAndChargedWhileWritesAreRefusedLandsOnceTheyAreTaken)
{
    StartOnIsland(Regular({{"seeds/count", 5}}));
    const int tickets = Tickets();
    // Refused before the arena is entered, because entering is what charges the ticket.
    Server().FailWrites(PlayerPath("seeds"));
    Server().FailWrites(PlayerPath("stars"));
    EnterArena("abeilles", VezivuvGameMode::Solo);
    BeginMatch();
    PlayUntilEnd(HoneyPlayer(*this));
    Tap("SeedGain/Collect", 20);
    WaitForHub();
    EXPECT_EQ(Seeds(), 5);
    EXPECT_EQ(Tickets(), tickets);
    // The ticket's charge is kept on the device, and the seed stays owed in the player's record.
    ASSERT_EQ(wallet::Ledger::Kept(PlayerId()).Size(), 1u);
    EXPECT_EQ(ReadPlayer(VezivuvManager::OwedByThisDevice() + "/seeds"), 1);

    // Both outlast a restart while the backend still refuses them.
    Restart();
    // Two periods leave room for at least one retry. Without it, unchanged counts would not show
    // that a refused retry keeps the debt.
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 5);
    EXPECT_EQ(ReadPlayer(VezivuvManager::OwedByThisDevice() + "/seeds"), 1);
    const Value kept = wallet::Ledger::Kept(PlayerId());
    ASSERT_EQ(kept.Size(), 1u);

    // One of them had landed just before the game went: its receipt says so, and it is not added again.
    const auto charge = std::ranges::find_if(
        kept.Children(), [](const auto& entry) { return entry.second["currency"].AsText() == "tickets"; });
    // Asserted rather than expected, as the entry's key is used just below.
    ASSERT_NE(charge, kept.Children().end());
    // Stands in for a charge that reached the record without the device hearing of it: the lower
    // count and the receipt under the entry's key are written together. With 10 tickets, the
    // record says 9, and a retry that overlooked the receipt would make it 8.
    WritePlayer("stars/count", tickets - 1);
    WritePlayer(fmt::format("{}/{}", wallet::Ledger::ReceiptsPath, charge->first), true);

    Server().ClearFailures();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 6);
    EXPECT_EQ(Tickets(), tickets - 1);
    EXPECT_EQ(wallet::Ledger::Kept(PlayerId()).Size(), 0u);
    // Once all has landed, neither receipts nor debts stay behind in the record.
    EXPECT_FALSE(ReadPlayer("wallet").Exists());
    EXPECT_FALSE(ReadPlayer("mini_games/owed").Exists());

    // A further start finds nothing left to credit or charge.
    Restart();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 6);
    EXPECT_EQ(Tickets(), tickets - 1);
}

// Removing the first launch from the record makes this match count as the player's first. With 10
// tickets during it, the retry leaves 9, for the ticket won back is still held; closing the second
// card then adds all that is held.
TEST_F(EndGame, ARetryCostsATicketAndWhatALossEarnsIsCredited)
{
    // A first game gives its ticket back, even when it is lost.
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"ftue/firstMiniGameLaunched", nullptr}});
    // Read with the match under way, so that the sums below start after whatever entering it did
    // to the count.
    const int tickets = Tickets();
    Miss();
    WaitFor("Failure/Retry");
    WaitUntil([&] { return IsShown("Failure/Result/Rewards/tickets/Rays"); }, "the ticket lands", 4);
    EXPECT_EQ(TextOf("Failure/Result/Rewards/tickets/Amount"), "+1");
    // What a loss brings would look like a win's: the popup says that it came all the same.
    EXPECT_EQ(TextOf("Failure/Again/Text"), "Lost, and still rewarded!");
    Wait(0.6);
    Screenshot("hub/failure");

    Tap("Failure/Retry");
    WaitForArena();
    BeginMatch();
    EXPECT_EQ(Tickets(), tickets - 1);

    Miss();
    WaitFor("Failure/Retry");
    Wait(0.6);
    // Read before the card is closed, since the return to the hub credits these rewards. The
    // ticket of the first loss is still among them, hence at least 1.
    const int earned = Hub().StoredRewards().at(VezivuvRewardType::Tickets);
    EXPECT_GE(earned, 1);
    Tap("Failure/Close");
    WaitForHub();
    EXPECT_EQ(Tickets(), tickets - 1 + earned);
}

// A game stopped while a won match's card waits for its Collect has the seed and the next level, once.
TEST_F(EndGame, WhatAWonMatchEarnedOutlastsAGameStoppedBeforeItsCardIsClosed)
{
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"seeds/count", 5}});
    PlayUntilEnd(HoneyPlayer(*this));
    WaitUntil([&] { return ReadPlayer("mini_games/solo_level/abeilles") == 2; }, "the next level is stored");
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 2) << "the flags are stored with the level";
    WaitFor("SeedGain/Collect");
    // The level and the flags are stored by now, while the seed is only owed.
    EXPECT_EQ(Seeds(), 5);

    // The restart takes the place of Collect: the next start must credit the owed seed by itself.
    Restart();
    WaitUntil([&] { return Seeds() == 6; }, "the seed is credited");
    EXPECT_FALSE(ReadPlayer("mini_games/owed").Exists());
    // Starting once more shows that the debt was cleared along with its credit, or the count would
    // reach 7.
    Restart();
    OpenHub();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 6);
    EXPECT_EQ(Hub().GetSoloLevel("abeilles"), 2);
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 2);
    EXPECT_EQ(TextOf("JourneyButton/Badge"), "2");
}

// Flags that wait for the journey are added to, in the write that keeps what the match earned.
TEST_F(EndGame, TheJourneysFlagsOutlastAGameStoppedAsTheMatchsLevelIsStored)
{
    StartOnIsland(Regular({{"seeds/count", 5}}));
    // Three flags wait before the match and the win brings two, so 5 shows that they were added,
    // where 2 would mean that the old ones were overwritten.
    WritePlayer("mini_games/pending_rewards/Flags", 3);
    EnterArena("abeilles", VezivuvGameMode::Solo);
    BeginMatch();
    PlayUntilEnd(HoneyPlayer(*this));
    WaitUntil([&] { return ReadPlayer("mini_games/solo_level/abeilles") == 2; }, "the next level is stored");
    // Stops the game as soon as the level is seen in the record, without waiting for the card.
    Restart();
    OpenHub();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 6);
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 5);
    EXPECT_EQ(TextOf("JourneyButton/Badge"), "5");
}

// Handing the flags out empties the pending count. A restart must not bring back the 5 from
// anything the match had kept.
TEST_F(EndGame, FlagsThatTheJourneyHandedOutAreNotCountedAgain)
{
    StartOnIsland(Regular({{"seeds/count", 5}}));
    WritePlayer("mini_games/pending_rewards/Flags", 3);
    EnterArena("abeilles", VezivuvGameMode::Solo);
    BeginMatch();
    PlayUntilEnd(HoneyPlayer(*this));
    WaitFor("SeedGain/Collect");
    Tap("SeedGain/Collect");
    WaitForHub();
    EXPECT_EQ(TextOf("JourneyButton/Badge"), "5");
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 5);
    Tap("JourneyButton");
    WaitUntil([] { return Hub()._vezivuvJourneyPopUp->IsDisplayedAndFullyOpened(); }, "the journey is open");
    // The start of the handing out is awaited first: waiting only for its end would succeed at
    // once, before it had begun.
    WaitUntil([] { return Hub()._vezivuvJourneyPopUp->IsDistributing(); }, "the flags are handed out", 3);
    WaitUntil([] { return !Hub()._vezivuvJourneyPopUp->IsDistributing(); }, "the flags are handed out");
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 0);
    Restart();
    OpenHub();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 0);
    EXPECT_FALSE(IsShown("JourneyButton/Badge"));
}

// Refused, they are kept on the device and written again, with the level the match raised.
TEST_F(EndGame, TheFlagsAndLevelOfARefusedWriteLandOnceWritesAreTaken)
{
    StartOnIsland(Regular({{"seeds/count", 5}}));
    // Only the owed path is refused, yet the flags stay out of the record too, since one write
    // carries them all and fails as a whole.
    Server().FailWrites(PlayerPath("mini_games/owed"));
    EnterArena("abeilles", VezivuvGameMode::Solo);
    BeginMatch();
    PlayUntilEnd(HoneyPlayer(*this));
    WaitFor("SeedGain/Collect");
    // Leaves time for the write to be tried and refused, so that the check below is not merely
    // early.
    Wait(0.5);
    EXPECT_NE(ReadPlayer("mini_games/pending_rewards/Flags"), 2);
    Server().ClearFailures();
    Tap("SeedGain/Collect", 20);
    WaitForHub();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 6);
    EXPECT_EQ(ReadPlayer("mini_games/pending_rewards/Flags"), 2);
    EXPECT_EQ(ReadPlayer("mini_games/solo_level/abeilles"), 2);
    Restart();
    OpenHub();
    Wait(1);
    EXPECT_EQ(TextOf("JourneyButton/Badge"), "2");
    EXPECT_EQ(Hub().GetSoloLevel("abeilles"), 2);
}

// The same in the match that a retry began, for what the lost match before it earned.
TEST_F(EndGame, WhatALostMatchEarnedOutlastsAGameStoppedInTheMatchOfItsRetry)
{
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"ftue/firstMiniGameLaunched", nullptr}});
    const int tickets = Tickets();
    Miss();
    WaitFor("Failure/Retry");
    WaitUntil([&] { return IsShown("Failure/Result/Rewards/tickets/Rays"); }, "the ticket lands", 4);
    Tap("Failure/Retry");
    WaitForArena();
    BeginMatch();
    // The ticket that the loss earned is not credited yet; only the retry's charge shows. From 10
    // the count goes to 9, and the restart below brings it back to 10.
    EXPECT_EQ(Tickets(), tickets - 1);

    Restart();
    WaitUntil([&] { return Tickets() == tickets; }, "the lost match's ticket is credited");
    // A second start must not credit the ticket again, which would give one more than at first.
    Restart();
    OpenHub();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Tickets(), tickets);
}

// Another device of the player credits only what its own matches earned, and this one only what its own did, so that
// rewards that one card still holds are never credited by the other too.
TEST_F(EndGame, EachDeviceCreditsOnlyWhatItsOwnMatchesEarned)
{
    // Debts are kept per device under one common path, so this entry looks like one left by a
    // second device. Its 3 seeds must stay out of the count: 5 and 1 make 6, not 9.
    const std::string other = std::string(VezivuvManager::OwedPath) + "/another-device";
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"seeds/count", 5}, {other + "/seeds", 3}});
    PlayUntilEnd(HoneyPlayer(*this));
    WaitFor("SeedGain/Collect");
    // The debt must be seen in the record before Collect clears it, or its absence at the end
    // would prove nothing.
    WaitUntil([&] { return ReadPlayer(VezivuvManager::OwedByThisDevice() + "/seeds") == 1; }, "the seed is owed");
    Tap("SeedGain/Collect");
    WaitForHub();
    Restart();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(Seeds(), 6) << "the seed credited once, and nothing of the other device's";
    EXPECT_EQ(ReadPlayer(other + "/seeds"), 3);
    EXPECT_FALSE(ReadPlayer(VezivuvManager::OwedByThisDevice()).Exists());
}

// Shows the panel by hand in a running match, then loses that match: the failure card must come up
// with the panel gone.
TEST_F(EndGame, TheRunOutClockPanelGivesWayToTheEndOfTheMatch)
{
    _options.platform.language = "fr";
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"highScore/abeilles", 40}});
    EXPECT_FALSE(IsShown("CountdownEnded"));

    // Nothing in the game shows it yet: the test stands in for a scene that would.
    World::Get().Find<MiniGame_CountdownEndedPanel>()->Display(true, 42, 12.5f, 40);
    Wait(0.5);
    EXPECT_EQ(TextOf("CountdownEnded/Score"), "SCORE\n42");
    EXPECT_EQ(TextOf("CountdownEnded/Time"), "Temps : 12.50 s");
    EXPECT_EQ(TextOf("CountdownEnded/Solo/LastHighScore"), "Meilleur score : 40");
    EXPECT_FALSE(IsShown("CountdownEnded/Multi"));
    Screenshot("arena/countdown_ended_fr");

    Miss();
    WaitFor("Failure/Close");
    EXPECT_FALSE(IsShown("CountdownEnded"));
    // A loss earns nothing here, and the score stops short of the best one.
    const auto& result = Find("Failure/Result")->Require<animManagerEndGame>();
    WaitUntil([&] { return result.scoreReachedEnd; }, "the score fills its bar", 3);
    EXPECT_EQ(TextOf("Failure/Result/Best"), "Meilleur score : 40");
    // The record's mark appears some time after the bar is full, so its absence counts only after
    // a wait.
    Wait(1.5);
    EXPECT_FALSE(result.showHighScore);
    EXPECT_EQ(TextOf("Failure/Again/Text"), "Le prochain essai sera le bon !");
    Screenshot("hub/failure_fr");
}

// With the backend offline the match's result cannot be stored, so the card opens without score or
// rewards and must fill itself when the connection returns.
TEST_F(EndGame, AResultStoredAfterItsPopupOpenedFillsTheCardThen)
{
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"ftue/firstMiniGameLaunched", nullptr}});
    Server().SetOnline(false);
    Miss();
    WaitFor("Failure/Close");
    Wait(2);
    const auto& result = Find("Failure/Result")->Require<animManagerEndGame>();
    // Either flag would mean that the card had begun to show a score it does not have yet.
    EXPECT_FALSE(result.animateScore || result.scoreReachedEnd);
    EXPECT_FALSE(IsShown("Failure/Result/Rewards"));

    Server().SetOnline(true);
    WaitUntil([&] { return IsShown("Failure/Result/Rewards/tickets/Rays"); }, "the ticket lands", 10);
    EXPECT_EQ(TextOf("Failure/Result/Score"), "0");
}

// Here the card is closed before the result is stored, so the hub opens with no game data and has
// to credit the ticket when it arrives.
TEST_F(EndGame, WhatAMatchStoresAfterTheHubHasOpenedIsCreditedThere)
{
    StartMatch("abeilles", VezivuvGameMode::Solo, {{"ftue/firstMiniGameLaunched", nullptr}});
    const int tickets = Tickets();
    Server().SetOnline(false);
    Miss();
    Tap("Failure/Close");
    WaitForHub();
    EXPECT_TRUE(Hub().LastGameData().empty());

    Server().SetOnline(true);
    WaitUntil([&] { return Tickets() > tickets; }, "the match's ticket is credited");
    // Opening the hub anew would reveal a second credit: the total must be one ticket more, not
    // two.
    Tap("Hub/Close");
    WaitForIsland();
    OpenHub();
    EXPECT_EQ(Tickets(), tickets + 1);
}

// Rivals 1 to 55 score from 8999 down to 8945, and rivals 56 to 60 from 5 down to 1. A player who
// stops soon after 20 points falls between the two groups, at rank 56 of 61.
TEST_F(EndGame, ALostChallengeShowsItsScoreItsRankAndTheLeaderboards)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    for (int place = 1; place <= 60; ++place)
        Write(fmt::format("Communauté/Leaderboard/abeilles/rival{}", place),
              Value::Map{{"name", fmt::format("Rival {}", place)},
                         {"score", place <= 55 ? 9000 - place : 61 - place},
                         {"avatarIndex", place % 6}});
    PlayUntil([] { return Score() >= 20; }, HoneyPlayer(*this));
    // Nothing is tapped any more, so the score stays low while the match runs out.
    PlayUntilEnd([] {});
    const std::string score = fmt::to_string(Score());
    Wait(0.8);
    EXPECT_EQ(TextOf("Scoring/Score"), score);
    EXPECT_EQ(TextOf("Scoring/Rank"), "#56");
    EXPECT_TRUE(IsShown("Scoring/HighScore"));
    Screenshot("hub/scoring");

    Tap("OpenLeaderboard");
    const std::vector<std::string> top = LeaderboardRows();
    // The top list ends at 50, so the player, at 56, is not on it.
    ASSERT_EQ(top.size(), 50u);
    EXPECT_EQ(top.front(), "1 Rival 1");
    EXPECT_EQ(top.back(), "50 Rival 50");
    Screenshot("hub/leaderboard");

    Tap("Leaderboard/AroundMe");
    const std::vector<std::string> around = LeaderboardRows();
    // Rank 55 stands at index 23, so these 30 rows run from rank 32 to the last, 61.
    ASSERT_EQ(around.size(), 30u);
    EXPECT_THAT(std::span(around).subspan(23, 3), testing::ElementsAre("55 Rival 55", "56 me", "57 Rival 56"));
    EXPECT_TRUE(IsShown("Leaderboard/OwnRow/You"));
    Screenshot("hub/leaderboard_around");

    // The first of these loads is still waiting when the second replaces it.
    Server().SetOnline(false);
    Tap("Leaderboard/Top");
    Tap("Leaderboard/Previous");
    Server().SetOnline(true);
    WaitFor("Leaderboard/Empty");
    // The rows are read after a further wait, so a late answer to the replaced load would show up
    // here as rivals on an empty board.
    EXPECT_THAT(LeaderboardRows(), testing::IsEmpty());
    Screenshot("hub/leaderboard_empty");

    Tap("Leaderboard/Close");
    Tap("Scoring/Next");
    WaitForHub();
}

// The first match gets a real rank, #1 as the only score. The second gets none, and must show
// dashes rather than the rank left from the first.
TEST_F(EndGame, TheScoringPopupShowsNoRankWhenThisMatchHasNone)
{
    StartMatch("abeilles", VezivuvGameMode::Challenge);
    // Two flags are enough for the seed card to come before the scoring one. The second match
    // collects none and goes straight to its score.
    PlayUntil([] { return Match().FlagsLootCount() >= 2; }, HoneyPlayer(*this));
    PlayUntilEnd([] {});
    Tap("SeedGain/Collect");
    Wait(0.6);
    EXPECT_EQ(TextOf("Scoring/Rank"), "#1");
    Tap("Scoring/Next");
    WaitForHub();

    Server().FailFunction("rank-MiniGames_SetScoreAndGetRank");
    // Announced before the match, because the refused call will log this error when the match
    // ends.
    test::ExpectError("SetScoreAndGetPlayerRank Error");
    PressMode("abeilles", VezivuvGameMode::Challenge);
    WaitForArena();
    BeginMatch();
    PlayUntilEnd([] {});
    Wait(0.6);
    EXPECT_EQ(TextOf("Scoring/Rank"), "#--");
}
} // namespace
} // namespace tov

/*
 * Runs multi matches against the bot, from the search for an opponent to the result, and checks
 * what the screen, the local match and the shared room say at each stage. A duel comes either by
 * playing until its time or at once, by writing 25 to the room's energy entry. To play the other
 * side of a duel, tests write its entries into the room, and they make the server refuse or delay
 * writes to bring about awkward timing. PlayUntil taps through a race by itself, so tests that
 * need exact taps use plain waits there.
 */
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/lives/Arena_LifeManager.h"
#include "game/hub/endgame/VezivuvEndGameSeedGainPopup.h"
#include "game/hub/endgame/VezivuvEndGameStatusPopup.h"
#include "game/island/avatar/Character.h"
#include "game/player/PlayerManager.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"
#include "play/arena/ArenaPlaythrough.h"
#include "play/arena/HoneyPlayer.h"

namespace tov
{
namespace
{
class BotMatch : public ArenaPlaythrough
{
protected:
    static bool IsDuelOn() { return EnergyOffenseManager::Instance()->IsRunning(); }
    Value Statistics() { return ReadPlayer("Analytics/MiniGames/abeilles"); }
};

TEST_F(BotMatch, ABotStepsInAndTheClockDecides)
{
    StartOnIsland(Regular());
    EnterArena("abeilles", VezivuvGameMode::Multi);
    // The player's camera glides in upright, and stops where the portrait is taken.
    const Object& camera = *World::Get().FindObject("PlayerBox")->Find("Camera");
    // The height of the camera's up direction, where 1 is upright. The limit of 0.98 below allows
    // a tilt of about 11 degrees in the worst frame.
    float lowestUp = 1;
    float farthest = 0;
    for (int frame = 0; frame < 135; ++frame)
    {
        Step();
        lowestUp = std::min(lowestUp, (camera.Rotation() * Vec3(0, 1, 0)).y);
        farthest = std::max(farthest, glm::distance(camera.LocalPosition(), Vec3(0, 1, 4)));
    }
    EXPECT_GT(lowestUp, 0.98f);
    // Proves that the camera came from elsewhere, and did not simply start where it should stop.
    EXPECT_GT(farthest, 1);
    EXPECT_LT(glm::distance(camera.LocalPosition(), Vec3(0, 1, 4)), 0.05f);
    EXPECT_EQ(Read("MatchMaker/abeilles/pending/users/" + PlayerId()), Value("pending"));
    Screenshot("arena/multi-search");

    // The bot hops in from the back of its set, and its shadow keeps to its depth on the floor.
    const Object& hopper = *World::Get().FindObject("OpponentBox")->Find("Spawner");
    const Object& shadow = *World::Get().FindObject("OpponentBox")->Find("Shadow");
    WaitUntil([&hopper] { return hopper.IsActive(); }, "the bot is presented", 2);
    // Four frames in, the hop is still under way: the bot is behind its place and above its
    // shadow. Two seconds later it stands at the origin.
    Step(4);
    EXPECT_LT(hopper.LocalPosition().z, -0.5f);
    EXPECT_EQ(shadow.Position().z, hopper.Position().z);
    EXPECT_GT(hopper.LocalPosition().y, shadow.LocalPosition().y);
    Screenshot("arena/multi-spawn");
    Wait(2);
    EXPECT_EQ(hopper.LocalPosition(), Vec3(0));
    EXPECT_EQ(shadow.Position().z, hopper.Position().z);
    // Once the bot has joined, the player no longer waits in the queue, and the bot has its own
    // entry in the room under the name on its card.
    EXPECT_FALSE(Read("MatchMaker/abeilles/pending").Exists());
    EXPECT_EQ(Read(RoomPath() + "/users/qvy_dummy_0/name"), Value(TextOf("OpponentCard/Name")));
    EXPECT_EQ(TextOf("PlayerCard/You"), "You");
    EXPECT_FALSE(Find("OpponentCard/You"));
    Screenshot("arena/multi-ready");

    const int tickets = PlayerManager::Instance()->Tickets();
    Tap("Matchmaking/Ready");
    Wait(0.8);
    EXPECT_EQ(TextOf("Countdown/Count"), "3");
    EXPECT_EQ(TextOf("Multi/Clock"), "01:00");
    Screenshot("arena/multi-countdown");
    WaitUntil([] { return Match().GameStarted(); }, "the countdown ends", 3.6);
    // Starting the match takes no ticket.
    EXPECT_EQ(PlayerManager::Instance()->Tickets(), tickets);

    // Just enough honey to stay behind, and well within the lead that would end the match early: the bot scores about
    // as fast as this player, so one who lets it get far ahead may never catch up.
    int flashes = 0;
    Match().FlashWarning.Add(*this, [&flashes] { ++flashes; });
    HoneyPlayer player(*this);
    const auto keepBehind = [&] {
        if (Match().OpponentScore() - Score() > 40)
            player();
    };
    // The play is split in two to take a picture in the last 20 seconds; the same turn then goes
    // on to the end.
    PlayUntil([] { return Match().CurrentTimer() < 20; }, keepBehind);
    Screenshot("arena/multi-play");
    PlayUntilEnd(keepBehind);

    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    EXPECT_EQ(flashes, 5);
    EXPECT_NEAR(Read(RoomPath() + "/users/qvy_dummy_0/score").AsFloat(), Match().OpponentScore(), 0.5);
    // The whole map is compared, so a stray entry, such as a win counted as well, would fail too.
    EXPECT_EQ(Statistics(), Value(Value::Map{{"GamesPlayedCount", 1}, {"GamesLostCount", 1}}));
    Wait(1);
    const auto& box = World::Get().FindObject("PlayerBox")->Require<Arena_CharacterBox>();
    const float sadness = box.CharacterInstance()->_skinRenderer->GetInChildren<MeshRenderer>()->_weights[1];
    EXPECT_GT(sadness, 0.9f);

    // RoomPath asks the arena's match maker, so the path is noted before the arena is left.
    const std::string room = RoomPath();
    Tap("Failure/Close");
    WaitForHub();
    Tap("Hub/Close");
    WaitForIsland();
    EXPECT_FALSE(Read(room).Exists());
}

TEST_F(BotMatch, TheEnergyDuelPausesTheMatchAndPaysItsWinner)
{
    StartMatch("abeilles", VezivuvGameMode::Multi);
    int resumes = 0;
    MiniGame::GameResumed.Add(*this, [&resumes] { ++resumes; });
    PlayUntil(IsDuelOn, HoneyPlayer(*this));
    // These three are noted as the duel starts, to be compared once play resumes.
    const float timer = Match().CurrentTimer();
    const float score = Score();
    const float botScore = Match().OpponentScore();
    EXPECT_NEAR(timer, 35, 2);

    // Both contestants cheer as the duel is called.
    WaitFor("Versus");
    Step(6);
    for (const char* box : {"PlayerBox", "OpponentBox"})
        EXPECT_EQ(World::Get().FindObject(box)->FindBelow("Character")->Require<Animator>().StateName(), "Cheer")
            << box;
    Screenshot("arena/duel-versus");
    Wait(1);
    EXPECT_EQ(TextOf("Versus/Opponent/Name"), TextOf("Sliders/Opponent/Name"));
    WaitFor("Duel/Instructions");
    Wait(0.5);
    Screenshot("arena/duel-instructions");
    WaitFor("Duel/Race");
    for (int tap = 0; tap < 8; ++tap)
        TapAt(PointOf(*Find("Duel/TapButton")));
    Screenshot("arena/duel-race");
    // The eight taps above were the test's own; from here PlayUntil goes on tapping until the
    // result shows.
    PlayUntil([this] { return IsShown("Duel/Result"); }, [] {});
    WaitFor("ScoreParticle");
    Wait(0.15);
    Screenshot("arena/duel-won");
    WaitFor("Effects/Countdown");
    Wait(0.5);
    Screenshot("arena/duel-back");
    // Exactly the value from before the duel: the clock stood still throughout.
    EXPECT_EQ(Match().CurrentTimer(), timer);

    WaitUntil([] { return !MiniGame::GameInPause(); }, "play resumes");
    // The winner gains 50 points, and the loser keeps its score when that is the bot.
    EXPECT_EQ(Score(), score + 50);
    EXPECT_EQ(Match().OpponentScore(), botScore);
    Step(2);
    EXPECT_FALSE(Read(RoomPath() + "/duel").Exists());

    // The second duel is lost by sitting it out.
    _duelTapsPerSecond = 0;
    PlayUntil(IsDuelOn, HoneyPlayer(*this));
    const float scoreBeforeLoss = Score();
    WaitFor("Duel/Result");
    Wait(0.5);
    Screenshot("arena/duel-lost");
    WaitUntil([] { return !MiniGame::GameInPause(); }, "play resumes again");
    EXPECT_EQ(Score(), scoreBeforeLoss - 50);
    // Two duels, so two resumes: each must let the game go on exactly once.
    EXPECT_EQ(resumes, 2);
}

// Two players may bear the same name and look alike: the player's own frame says which is theirs.
TEST_F(BotMatch, InFrenchThePlayersOwnFramesSayWhichIsTheirs)
{
    _options.platform.language = "fr";
    StartMatch("abeilles", VezivuvGameMode::Multi, {{"name", PlayerManager::DefaultName}});
    EXPECT_EQ(TextOf("Sliders/Player/Name"), PlayerManager::DefaultName);
    EXPECT_EQ(TextOf("Sliders/Player/You"), "Toi");
    EXPECT_FALSE(Find("Sliders/Opponent/You"));
    PlayUntil(IsDuelOn, HoneyPlayer(*this));
    WaitFor("Versus");
    Wait(1);
    EXPECT_EQ(TextOf("Versus/Player/You"), "Toi");
    EXPECT_FALSE(Find("Versus/Opponent/You"));
    Screenshot("arena/duel-versus-fr");
    WaitFor("Duel/Race");
    EXPECT_EQ(TextOf("Duel/Race/Display/State"), "Vas-y !");
    Screenshot("arena/duel-race-fr");
}

TEST_F(BotMatch, TheEndOfTheMatchCancelsADuel)
{
    StartMatch("abeilles", VezivuvGameMode::Multi);
    // Brings on the duel at once, with no need to play up to it.
    Write(RoomPath() + "/energy", 25);
    WaitFor("Duel/Race");

    // While the game is minimised, the room is ended with the player ahead.
    Write(RoomPath() + "/gameEnded", 1);
    Write(RoomPath() + "/users/" + PlayerId() + "/score", 120);
    SkipTime(5);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    Wait(0.6);
    Screenshot("arena/multi-won");
    // Long enough for the race to have run its course, had it gone on.
    Wait(20);
    EXPECT_FALSE(IsShown("Duel/Race") || IsShown("Duel/Result"));
    EXPECT_TRUE(MiniGame::GameInPause());
    // The cancelled duel has moved no points either way.
    EXPECT_EQ(Read(RoomPath() + "/users/" + PlayerId() + "/score"), Value(120));
    EXPECT_EQ(Statistics()["GamesWonCount"], Value(1));
}

// What the other side of an online duel wrote decides it, however far ahead this side may be.
TEST_F(BotMatch, ADuelIsLostByWhatTheOtherSideWrote)
{
    // One way for the other side to win: the entry it writes under the room's duel, the value, and
    // whether that comes before the race or after this side's taps.
    struct Case
    {
        const char* what;
        const char* entry;
        Value value;
        bool beforeTheRace;
    };
    // In the first case the verdict names the bot although this side has just tapped eight times.
    // In the second, the bot's count already stands at 15 when the race starts.
    const Case cases[] = {
        {"It ended the duel first", "verdict", "qvy_dummy_0", false},
        {"Its lead-in was over sooner, and it tapped its way to a decisive lead", "qvy_dummy_0", 15, true}};
    StartMatch("abeilles", VezivuvGameMode::Multi);
    bool started = false;
    EnergyOffenseManager::Instance()->OnGameStarted.Add(*this, [&started] { started = true; });
    for (const Case& side : cases)
    {
        SCOPED_TRACE(side.what);
        // With at least 70 points, losing 50 leaves the score above zero. The second case plays
        // its way back up to 70 first.
        PlayUntil([] { return Score() >= 70; }, HoneyPlayer(*this));
        const float score = Score();
        // Both cases share the flag, and without this reset the second would take the first duel's
        // start for its own.
        started = false;
        Write(RoomPath() + "/energy", 25);
        WaitFor("Duel/Versus");
        if (side.beforeTheRace)
            Write(RoomPath() + "/duel/" + side.entry, side.value);
        WaitUntil([&started] { return started; }, "the race starts", 10);
        if (!side.beforeTheRace)
        {
            for (int tap = 0; tap < 8; ++tap)
                TapAt(PointOf(*Find("Duel/TapButton")));
            Write(RoomPath() + "/duel/" + side.entry, side.value);
        }
        // A short limit, so that the result has to follow closely from what was written.
        WaitFor("Duel/Result", 1.2);
        EXPECT_FALSE(IsShown("Duel/Result/Celebration"));
        WaitUntil([] { return !MiniGame::GameInPause(); }, "play resumes");
        EXPECT_EQ(Score(), score - 50);
    }
}

// Each side ends the duel at once, sure of its own win; the room keeps the verdict that reached it first.
TEST_F(BotMatch, WhenBothSidesEndADuelAtOnceTheRoomsVerdictStands)
{
    StartMatch("abeilles", VezivuvGameMode::Multi);
    bool started = false;
    EnergyOffenseManager::Instance()->OnGameStarted.Add(*this, [&started] { started = true; });
    PlayUntil([] { return Score() >= 70; }, HoneyPlayer(*this));
    const float score = Score();
    Write(RoomPath() + "/energy", 25);
    WaitUntil([&started] { return started; }, "the race starts", 10);

    const std::string duel = RoomPath() + "/duel/";
    // The lead as the room has it: this player's count less the bot's.
    const auto lead = [&] { return Read(duel + PlayerId()).AsFloat() - Read(duel + "qvy_dummy_0").AsFloat(); };
    const Vec2 button = PointOf(*Find("Duel/TapButton"));
    // The other side's verdict reaches the room while this side's is on its way, which the room then refuses.
    for (bool decisive = false; !decisive;)
    {
        // Press and release are kept apart so that the lead can be read in between, before this
        // tap has counted. If 15 were decisive, a lead of 14 would mean that this release wins, so
        // the refusal has to be in place before it.
        PressAt(button);
        decisive = lead() >= EnergyOffenseManager::Instance()->_maximumPlayersScoreDifference - 1;
        if (decisive)
            Server().FailWrites(duel + "verdict");
        Release();
    }
    Write(duel + "verdict", "qvy_dummy_0");
    // Lifted after the other verdict is written; sooner, this side's own could still get in first.
    Server().ClearFailures();
    WaitFor("Duel/Result", 1.2);
    EXPECT_FALSE(IsShown("Duel/Result/Celebration"));
    WaitUntil([] { return !MiniGame::GameInPause(); }, "play resumes");
    EXPECT_EQ(Score(), score - 50);
    // The verdict is cleared away with the duel, so it cannot decide a later one.
    EXPECT_EQ(Read(duel + "verdict"), Value());
}

TEST_F(BotMatch, LeavingTheSearchRemovesTheWaitingEntry)
{
    StartOnIsland(Regular());
    EnterArena("abeilles", VezivuvGameMode::Multi);
    Wait(1);
    Tap("BackFromMatchmaking");
    WaitForIsland();
    // Time enough to show that the search does not start again. The whole entry of the game is
    // checked, so a room made for the bot would be noticed as well.
    Wait(6);
    EXPECT_FALSE(Read("MatchMaker/abeilles").Exists());
}

TEST_F(BotMatch, WithoutALifeNothingIsSearchedAndThePopupRefills)
{
    StartOnIsland(Regular());
    EXPECT_EQ(Arena_LifeManager::StoredLives(), 3);
    // Set before the arena is entered, so that the search finds an empty stock from the start.
    platform::Prefs().SetInt(Arena_LifeManager::StockKey, 0);
    EnterArena("abeilles", VezivuvGameMode::Multi);
    Wait(7);
    EXPECT_FALSE(Read("MatchMaker").Exists());
    EXPECT_TRUE(IsShown("Matchmaking/Quit"));
    EXPECT_FALSE(IsShown("Matchmaking/Search") || IsShown("BackFromMatchmaking") || IsShown("BackFromGame"));

    // No flow opens the popup yet.
    auto& lives = Instantiate<Arena_LifeManager>(BuildArenaLives, Scene(), "ArenaLives");
    lives.Initialize();
    Wait(0.5);
    Screenshot("arena/lives");
    Tap("RefillLives/Video");
    WatchAd();
    // The video is worth one life, where the purchase below brings the stock to three.
    EXPECT_EQ(Arena_LifeManager::StoredLives(), 1);

    // One life is left, so taking five runs the stock out and the offer to refill stands again.
    lives.UpdateLife(-5);
    const int tickets = PlayerManager::Instance()->Tickets();
    // A second tap while the payment is written pays nothing more.
    Server().SetOnline(false);
    // The position is noted before the first tap, as the second one has to land on the same spot
    // whatever has become of the button.
    const Vec2 buy = PointOf(*Find("RefillLives/Buy"));
    Tap("RefillLives/Buy");
    TapAt(buy);
    Server().SetOnline(true);
    WaitUntilGone("RefillLives/Buy");
    EXPECT_EQ(TextOf("Stock/Number"), "3");
    // Two tickets less, and not four: the purchase was paid once.
    EXPECT_EQ(ReadPlayer("stars/count"), Value(tickets - 2));
}
} // namespace

TEST_F(BotMatch, ADuelThatNobodyScoresEndsAsADrawInEitherLanguage)
{
    for (const char* language : {"en", "fr"})
    {
        SCOPED_TRACE(language);
        _options.platform.language = language;
        // Each language has a folder of its own, so that the second run does not start from what
        // the first one saved.
        _options.dataFolder = _folder.Path() / language;
        StartOnIsland(Regular());
        // StartMatch is not used here, because the two settings below need a loaded arena and a
        // match that has not begun.
        EnterArena("abeilles", VezivuvGameMode::Multi);
        // The bot stays idle and no energy duel comes: the clock runs out on 0 to 0.
        Match()._autoDummyScoreTrigger = true;
        // Far longer than the minute on the clock, so a duel does not come up in time.
        Match()._timerEnergyValue = 1000;
        BeginMatch();
        PlayUntilEnd([] {});
        EXPECT_EQ(WaitForOutcome(), EndGameOutcome::DRAW);

        const auto& banner = *World::Get().Find<VezivuvEndGameStatusPopup>();
        WaitUntil([&banner] { return banner.IsDisplayed(); }, "the banner shows", 10);
        // Translate gives the text in the running game's language, so the same check serves both
        // turns of the loop.
        EXPECT_EQ(banner._victoryTitle->Text(), Translate("p_minigame_draw_multi"));
        const auto& popup = *World::Get().Find<VezivuvEndGameSeedGainPopup>();
        WaitUntil([&popup] { return popup.IsDisplayed(); }, "the result shows", 10);
        Wait(2);
        EXPECT_EQ(popup._title->Text(), Translate("p_minigame_draw_multi"));
        EXPECT_EQ(popup._text->Text(), Translate("p_minigame_seed_draw_text"));
        Screenshot(fmt::format("arena/multi-draw-{}", language));
        // The next turn starts the game anew with other options, so this one has to be closed
        // first.
        Quit();
    }
}
} // namespace tov

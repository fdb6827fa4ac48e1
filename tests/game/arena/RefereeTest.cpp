#include "engine/ui/Image.h"
#include "game/app/startup/AppManager.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/contestants/StageMovers.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/arena/skills/Arena_SkillSlot.h"
#include "play/arena/ArenaPlaythrough.h"

namespace tov
{
namespace
{
// A minigame that does only what the test tells it to.
class Puppet : public MiniGame, public BotBursts
{
public:
    using MiniGame::RequestScoreUpdate;

    // With a delay of 4 seconds, one burst of 35 points falls within the 7 seconds that the bot
    // test waits.
    float GetAIScoreBurstDelay() const override { return 4; }
    float AIBurstScoreValue() const override { return 35; }

    int _pointsAtLaunch = 0;

private:
    void LaunchGame() override
    {
        // The base launch comes first, so the points are requested from a game that is already
        // launched.
        MiniGame::LaunchGame();
        for (int point = 0; point < _pointsAtLaunch; ++point)
            RequestScoreUpdate(1);
    }
};

class Referee : public ArenaPlaythrough
{
protected:
    Puppet& StartPuppet(VezivuvGameMode mode, std::function<void(Puppet&)> tune = [](Puppet&) {})
    {
        StartOnIsland(Regular());
        // The tuning runs while the puppet is being built, so that values such as _pointsAtLaunch
        // are in place before LaunchGame reads them.
        minigame::Register("puppet", [tune](Object& object) {
            auto& puppet = object.Add<Puppet>();
            puppet._maxScore = 1000;
            tune(puppet);
        });
        Write("Backend/Games/7", "puppet");
        // The list of visuals belongs to the arena's customizer, so the puppet's entry is added
        // once a scene has loaded. It borrows the logo and background of the first entry, which
        // must therefore exist.
        World::Get().SceneLoaded.Add(*this, [] {
            auto& visuals = Arena_Customizer::Instance()->_gamesVisualData;
            visuals.push_back({"puppet", visuals.front().Logo, visuals.front().Background});
        });
        OpenArena("puppet", mode);
        BeginMatch();
        return *World::Get().Find<Puppet>();
    }

    // Past the hub, which has no card for these games.
    void OpenArena(const std::string& gameId, VezivuvGameMode mode)
    {
        // Game and mode are what a player would have chosen in the hub, so both are set before the
        // arena loads.
        VezivuvManager::Instance()->SetGameId(gameId);
        VezivuvManager::Instance()->SetGameMode(mode);
        AppManager::Instance()->ChangeScene(scenes::Arena);
        WaitForArena();
    }
};

TEST_F(Referee, PointsScoredBeforeTheRoomIsJoinedAddUp)
{
    // The launch makes three requests of one point each. The room ends at 3 + 10 + 20 = 33 only if
    // early and quick requests add up instead of replacing one another.
    Puppet& game = StartPuppet(VezivuvGameMode::Solo, [](Puppet& puppet) { puppet._pointsAtLaunch = 3; });
    EXPECT_EQ(Score(), 3);
    game.RequestScoreUpdate(10);
    game.RequestScoreUpdate(20);
    Step(3);
    EXPECT_EQ(Read(RoomPath() + "/users/" + PlayerId() + "/score"), Value(33));
}

TEST_F(Referee, ALossStopsAtTheFloorAndAnOvershootOfLivesEndsTheMatch)
{
    Puppet& game =
        StartPuppet(VezivuvGameMode::Challenge, [](Puppet& puppet) { puppet._failedActionLifeLoseAmount = 2; });
    // 320 - 100 would be 220, but the flag earned at 300 holds the score there.
    game.RequestScoreUpdate(320);
    game.RequestScoreUpdate(-100);
    EXPECT_EQ(Score(), 300);
    EXPECT_FALSE(Match().GameEnded());
    // A request for 0 points also counts as a failed action and costs two lives. The lives then
    // pass zero instead of landing on it, and the match must still be lost.
    game.RequestScoreUpdate(0);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
}

TEST_F(Referee, TheRewardsOutliveARoomThatIsGone)
{
    Puppet& game = StartPuppet(VezivuvGameMode::Solo);
    // Writing null removes the room, so neither the outcome nor the seed of a Solo win may depend
    // on reading it back.
    Write(RoomPath(), nullptr);
    game.EndGameWithSuccess();
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    EXPECT_EQ(VezivuvManager::Instance()->LastGameData().at("seeds"), Value(1));
}

TEST_F(Referee, TheBotGrowsStrongerAndWinsItsBursts)
{
    // Equal minimum and maximum values take chance out of the bot's scores and delays.
    Puppet& game = StartPuppet(VezivuvGameMode::Multi, [](Puppet& puppet) {
        puppet._minimumAIScoreValue = puppet._maximumAIScoreValue = 10;
        puppet._minimumAIScoreDelay = puppet._maximumAIScoreDelay = 3;
    });
    Wait(7);
    // Both grow by a tenth: the delay shrinks from 3 to 2.7 seconds and the ordinary score rises
    // from 10 to 11. With the burst of 35 the bot stands at 56.
    EXPECT_FLOAT_EQ(game.GetAIScoreDelay(), 2.7f);
    EXPECT_EQ(Match().OpponentScore(), 10 + 35 + 11);

    // 556 puts the player exactly 500 ahead of the bot's 56, which wins although _maxScore is
    // 1000.
    game.RequestScoreUpdate(556);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(Referee, AGameWithoutATemplateLeadsBackToTheIsland)
{
    StartOnIsland(Regular());
    test::ExpectError("lacks its template");
    VezivuvManager::Instance()->SetGameId("unknown");
    AppManager::Instance()->ChangeScene(scenes::Arena);
    // Waiting for the log line first keeps the island the test started on from being taken for the
    // one it returns to.
    WaitUntil([] { return test::CountLogged("lacks its template") > 0; }, "the arena gives up");
    WaitForIsland();
}

TEST_F(Referee, OneWordPlaysAtATimeAndParticlesComeInRounds)
{
    StartPuppet(VezivuvGameMode::Multi);
    WordDisplayer& words = *WordDisplayer::Instance();
    ShowWord(WordType::COMPLIMENT);
    ShowWord("x2");
    // The compliment is still playing, so the word "x2" does not show.
    EXPECT_FALSE(words.wordStringObject->IsActive());
    Wait(1);
    ShowWord("x3");
    EXPECT_TRUE(words.IsPlaying());
    // Hiding the word from outside also ends its play, so the displayer cannot stay busy with a
    // word nobody sees.
    words.wordStringObject->SetActive(false);
    EXPECT_FALSE(words.IsPlaying());

    const Object& particles = *Arena_FX::Instance()->_progressionParticleParent;
    // Two places give two particles in a round. The negative amount colours them red, and they
    // remove themselves within the waits below.
    MiniGame::OnParticleRequest.Raise({{10, 10, 0}, {20, 20, 0}}, -7);
    EXPECT_EQ(particles.ChildCount(), 2);
    Wait(0.28);
    EXPECT_EQ(particles.Children().back()->Require<Image>()._color, (Color{1, 0, 0, 1}));
    Wait(0.5);
    EXPECT_EQ(particles.ChildCount(), 0);
}

TEST(ArenaWidgets, ASkillSlotRefreshesOnlyWhileItIsShown)
{
    struct CountingSlot : Arena_BuySkillSlot
    {
        void Refresh() override { ++refreshes; }
        int refreshes = 0;
    };
    test::Stage stage;
    auto& data = stage.Scene().AddChild("Data").Add<Arena_BMDataManager>();
    data.Initialize();
    // A second data manager gives way to the first: its whole object is gone after one frame, and
    // the Ref then tests as false.
    const Ref<Object> second = stage.Scene().AddChild("Second");
    second->Add<Arena_BMDataManager>().Initialize();
    stage.Step();
    EXPECT_FALSE(second);

    auto& slot = stage.Scene().AddChild("Slot").Add<CountingSlot>();
    // Of the two raises, the one before the slot is hidden counts and the one after it does not.
    data.OnDataUpdated.Raise();
    slot.GetObject().SetActive(false);
    data.OnDataUpdated.Raise();
    EXPECT_EQ(slot.refreshes, 1);
}

TEST(ArenaWidgets, TheIntroTakesTheCameraToTheGamePose)
{
    test::Stage stage;
    auto& intro = stage.Scene().Add<Arena_IntroManager>();
    intro._camera = stage.Scene().AddChild("Camera");
    intro._startCamPos = stage.Scene().AddChild("Start").SetPosition({0, 10, 0});
    intro._gameCamPos = stage.Scene().AddChild("Game").SetPosition({4, 2, 0}).SetEuler({30, 0, 0});
    // Initialize places the camera at the start at once, before any frame has run; the flight to
    // the game pose takes place during the wait.
    intro.Initialize();
    EXPECT_EQ(intro._camera->Position().y, 10);
    stage.Wait(4);
    EXPECT_NEAR(intro._camera->Position().x, 4, 0.01);
    EXPECT_NEAR(intro._camera->Euler().x, 30, 0.1);
}
TEST(ArenaWidgets, AFollowerKeepsToItsTargetsDepthAlone)
{
    test::Stage stage;
    Object& target = stage.Scene().AddChild("Contestant").SetPosition({5, 2, 0});
    Object& shadow = stage.Scene().AddChild("Shadow").SetPosition({1, 0.5f, 0});
    auto& follower = shadow.Add<Arena_CharacterFollower>();
    follower.target = target;

    // The target moves on all three axes, yet the shadow takes over z alone and, without damping,
    // gets there in a single frame.
    target.SetPosition({6, 3, -2});
    stage.Step();
    EXPECT_EQ(shadow.Position(), Vec3(1, 0.5f, -2));

    // Slowed down, it goes a share of the way each frame: the frame's time times the damping.
    follower.Damp = 3;
    target.SetPosition({6, 3, 8});
    stage.Step();
    EXPECT_NEAR(shadow.Position().z, -2 + 10 * 3 * test::Stage::FrameSeconds, 1e-4);
    EXPECT_EQ(Vec2(shadow.Position()), Vec2(1, 0.5f));
}
} // namespace
} // namespace tov

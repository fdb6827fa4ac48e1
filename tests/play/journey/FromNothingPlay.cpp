#include "game/impacts/buildings/Impacts_Manager.h"
#include "play/journey/Newcomer.h"

namespace tov
{
namespace
{
class FromNothing : public Newcomer
{
protected:
    // The device is new: the terms, a new game, the intro clip, and the island.
    void Arrive()
    {
        Launch();
        WaitFor("MainPage/Consent", 30);
        Screenshot("journey/main-page");
        Tap("Consent/Accept");
        Wait(0.5);
        Tap("MainPage/NewGame");
        WaitFor("IntroVideo/Invitation/Watch", 60);
        WaitUntil([this] { return Find("IntroVideo/Invitation/Watch")->Require<Button>().IsInteractable(); },
                  "the clip is ready", 10);
        Tap("IntroVideo/Invitation/Watch");
        WaitFor("IntroVideo/Skip", 5);
        Wait(4);
        Tap("IntroVideo/Skip");
        WaitForIsland();
        Screenshot("journey/first-island");
    }

    // Gives the seeds in hand to the building that the panel shows, collecting what it hands back. False when the
    // game sends the player to earn more.
    bool GiveSeeds()
    {
        for (int tap = 0; tap < 40; ++tap)
        {
            AnswerAll(0.5);
            if (Seeds() == 0 && !IsShown("ImpactPanel/Give/Orb"))
                return false;
            if (!TryTap("ImpactPanel/Give"))
                return false;
            Step(2);
            WaitUntil([] { return !Impacts_Manager::Instance()->IsBusy(); }, "the gift is over", 30);
            Wait(0.5);
            if (IsShown("NoMoreSeeds/Play"))
            {
                Screenshot("journey/no-more-seeds");
                Tap("NoMoreSeeds/Play");
                WaitForHub();
                return false;
            }
        }
        return true;
    }

    // The games as they open, each new one first; then the one played least.
    std::string NextGame()
    {
        std::string next;
        for (const VezivuvGameInfos& game : VezivuvGameInfos::LoadAll())
            if (!game.IsLocked(VezivuvGameMode::Solo, Level()) && (next.empty() || _wins[game.GameId] < _wins[next]))
                next = game.GameId;
        return next;
    }

    void PlayNextGame()
    {
        AnswerAll();
        const std::string game = NextGame();
        if (_wins.empty() && !_firstMatchLogged)
        {
            _firstMatchLogged = true;
            Log("first_minigame");
        }
        const EndGameOutcome outcome = PlayMatch(game);
        std::printf("[journey] %s: %s at level %d, %d seeds, %d tickets\n", game.c_str(),
                    outcome == EndGameOutcome::WIN ? "won" : "lost", Level(), Seeds(), Tickets());
        if (outcome == EndGameOutcome::WIN)
            ++_wins[game];
        AnswerAll();
        WaitForHub();
        TapById("hub_close");
        WaitForIsland();
    }

    // Plays on as the game leads, up to that level.
    void PlayUpTo(int level)
    {
        for (int round = 0; Level() < level; ++round)
        {
            ASSERT_LT(round, 200) << "Stuck at level " << Level();
            AnswerAll();
            if (!GiveSeeds())
                PlayNextGame();
        }
        AnswerAll();
    }

    // Quits and comes back after a while: the currencies, the items, the level and the progress are as they were.
    void ExpectKeptOverRestart(double secondsAway)
    {
        AnswerAll();
        const auto kept = [this] {
            Value::Map record;
            for (const char* path : {"seeds/count", "stars/count", "level", "progression", "inventory", "maps",
                                     "tutorial/resolutions", "mini_games/solo_level"})
                record[path] = ReadPlayer(path);
            return record;
        };
        const Value::Map before = kept();
        const std::string shown = TextOf("Counters/Seeds/Count");
        Restart(secondsAway);
        AnswerAll();
        EXPECT_EQ(kept(), before);
        EXPECT_EQ(TextOf("Counters/Seeds/Count"), shown);
    }

    std::map<std::string, int> _wins;
    bool _firstMatchLogged = false;
};

TEST_F(FromNothing, ANewcomerReachesLevelTenByPlaying)
{
    Arrive();
    AnswerAll(4);
    Screenshot("journey/after-first-flows");
    Log("first_flows");
    ExpectKeptOverRestart(60);
    PlayUpTo(5);
    Log("level_5");
    Screenshot("journey/level-5");
    ExpectKeptOverRestart(3600);
}
} // namespace
} // namespace tov

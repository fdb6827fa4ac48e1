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
        // A newcomer is asked who they are before anything else.
        WaitFor("CharacterSelection/Validate", 5);
        Screenshot("journey/who-are-you");
        TypeInto("CharacterSelection/Name", "Sacha");
        Tap("CharacterSelection/Validate");
        WaitUntilGone("CharacterSelection/Panel");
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
            if (IsShown("ImpactPanel/FindBuilding"))
                return FindBuilding();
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

    // Every building on the island is complete: the panel leads to the next one, in the inventory or in an orb.
    bool FindBuilding()
    {
        Tap("ImpactPanel/FindBuilding");
        Wait(1);
        if (TryTap("NoImpact/inventory/Go"))
        {
            Wait(1.2);
            Screenshot("journey/new-building");
            const auto cards = World::Get().FindAll<Button>();
            const auto pick = std::ranges::find_if(cards, [](const Button* card) {
                return card->GetObject().Name() == "Pick" && CanTap(card->GetObject());
            });
            if (pick == cards.end())
                return false;
            Tap((*pick)->GetObject());
            Wait(1.5);
            Tap("ToolBar/Done");
            Wait(1.5);
            ++_buildingsPlaced;
            return true;
        }
        if (TryTap("NoImpact/orb/Go"))
            return ChooseOrb();
        if (TryTap("NoImpact/missions/Go"))
            return ClaimMissions(false);
        return false;
    }

    int _buildingsPlaced = 0;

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
        if (!_firstMatchLogged)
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
        if (IsShown("JourneyButton/Badge"))
            FollowTheJourney();
        TapById("hub_close");
        WaitForIsland();
    }

    // The flags that the games have won move the player along the journey, whose chests open on the way.
    void FollowTheJourney()
    {
        Tap("JourneyButton");
        Wait(3);
        AnswerAll(1);
        Screenshot("journey/journey");
        while (TapAny("Chest"))
        {
            ++_journeyChests;
            AnswerAll(1);
        }
        Tap("Journey/Close");
        WaitUntilGone("Journey/Close");
        Wait(0.5);
    }

    // The account made on the first device brings the same island to another.
    void SignInOnASecondDevice()
    {
        AnswerAll(5);
        const auto before = Holdings();
        Quit();
        _options.dataFolder = _folder.Path() / "second";
        Launch();
        WaitFor("MainPage/Consent", 30);
        Tap("Consent/Accept");
        Wait(0.5);
        Tap("MainPage/OpenSignIn");
        TypeInto("SignIn/Email", Email);
        TypeInto("SignIn/Password", Password);
        Tap("SignIn/Submit");
        WaitForIsland();
        Wait(1);
        Screenshot("journey/second-device");
        EXPECT_EQ(Holdings(), before);
    }

    int _journeyChests = 0;

    // Plays on as the game leads, until `done` holds: what catches the eye, the gifts and the games.
    void PlayOn(const std::function<bool()>& done, std::string_view goal)
    {
        for (int round = 0; !done(); ++round)
        {
            ASSERT_LT(round, 200) << "Stuck on the way to " << goal << " at level " << Level();
            AnswerAll();
            while (LookAround())
                AnswerAll();
            // A game that has just opened is tried at once.
            if (_wins[NextGame()] > 0 && GiveSeeds())
                continue;
            PlayNextGame();
        }
        AnswerAll();
    }
    void PlayUpTo(int level)
    {
        PlayOn([level] { return Level() >= level; }, fmt::format("level {}", level));
    }

    static std::int64_t Count(const Value& value) { return value.IsInteger() ? value.ToInt64() : -1; }

    // What a restart must neither lose nor double: the currencies, the items, the level and the progress.
    std::map<std::string, std::int64_t> Holdings()
    {
        std::map<std::string, std::int64_t> held;
        for (const char* path : {"seeds/count", "stars/count", "level", "progression"})
            held[path] = Count(ReadPlayer(path));
        const Value player = ReadPlayer("");
        for (const auto& [id, item] : player["inventory"]["collectables"].Children())
            held["owned " + id] = Count(item["owned"]);
        held["orbs"] = static_cast<std::int64_t>(player["inventory"]["orbes"].Children().size());
        held["map records"] = static_cast<std::int64_t>(player["maps"].Children().size());
        for (const auto& [flow, done] : player["tutorial"]["resolutions"].Children())
            held["flow " + flow] = done == Value(true);
        for (const auto& [game, level] : player["mini_games"]["solo_level"].Children())
            held["solo " + game] = Count(level);
        return held;
    }

    // Quits once the game has settled, and comes back after a while to find all as it was.
    void ExpectKeptOverRestart(double secondsAway)
    {
        AnswerAll(5);
        const auto before = Holdings();
        const std::string shown = TextOf("Counters/Seeds/Count");
        Restart(secondsAway);
        Wait(1);
        EXPECT_EQ(Holdings(), before);
        EXPECT_EQ(TextOf("Counters/Seeds/Count"), shown);
        ++_restarts;
    }

    int _restarts = 0;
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
    PlayUpTo(10);
    Log("level_10");
    Screenshot("journey/level-10");
    // The next day brings the daily chest.
    ExpectKeptOverRestart(24 * 3600);
    // The flags that the games win lead along the journey to its first chest, and the gifts up a cause's ladder.
    PlayOn([this] { return _journeyChests > 0 && _objectivesClaimed > 0; }, "the journey's chest and an objective");
    Log("journey_chest_and_objective");
    std::printf("[journey] %d seeds in hand at level %d\n", Seeds(), Level());
    SignInOnASecondDevice();

    for (const VezivuvGameInfos& game : VezivuvGameInfos::LoadAll())
        EXPECT_GE(_wins[game.GameId], 1) << game.GameId;
    EXPECT_GE(ReadPlayer("real_donations/reforestation").ToInt(), 10) << "the nursery is complete";
    EXPECT_GE(_buildingsPlaced, 1);
    EXPECT_GE(_orbsOpened, 1);
    EXPECT_GE(_zonesBought, 1);
    EXPECT_GE(_claims, 1) << "missions";
    EXPECT_GE(_objectivesClaimed, 1);
    EXPECT_GE(ReadPlayer("daily_reward/claim_count").ToInt(), 1);
    EXPECT_GE(_journeyChests, 1);
    EXPECT_GE(_volunteerClaims, 2);
    const Value tutorial = ReadPlayer("tutorial");
    for (const auto& [flow, open] : tutorial["access"].Children())
        EXPECT_EQ(tutorial["resolutions"][flow], Value(true)) << "the flow " << flow << " was followed to its end";
    std::printf("[journey] %d restarts, %d videos watched for tickets\n", _restarts, _adsWatched);
}
} // namespace
} // namespace tov

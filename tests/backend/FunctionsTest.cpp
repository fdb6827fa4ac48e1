/*
 * Calls the server functions as players do and checks both the reply and what it leaves in the
 * world. Operator() sets the configuration under Backend and Data, plants records that players
 * could not write, and reads the whole world to show that something was removed or left alone.
 * Several tests move the clock by hand to reach expiry times. Since state carries over between the
 * calls of a test, their order is part of what is tested.
 */
#include "backend/World.h"
#include "backend/service/functions/Donations.h"

#include "core/Clock.h"
#include "core/Text.h"

#include <set>

namespace tov::backend
{

using testing::ElementsAre;
using testing::MatchesRegex;

namespace
{

const Arguments Start = {{"playerType", "playerStart"}};
const Arguments Duel = {{"gameId", "fruits"}, {"playersCount", "2"}};
constexpr const char* JoinJourney = "gamemap-RequestChallenge_1_5";
constexpr const char* RankGame = "rank-MiniGames_SetScoreAndGetRank";

// All arguments are texts, as the functions receive them; the score and the avatar index are
// stored as numbers.
Arguments Score(const std::string& score, const std::string& name = "Ana")
{
    return {{"gameID", "fruits"}, {"impact", "dechets"}, {"score", score}, {"name", name}, {"avatarIndex", "2"}};
}

} // namespace

WORLD_SUITE(FunctionsTest);

TEST_P(FunctionsTest, CreatePlayerOnlyFillsWhatIsMissing)
{
    const Value start = Json(R"({"level": 1, "seeds": {"count": 50}, "maps": {"1": {"data": "a"}, "2": {"data": "b"}},
                                 "inventory": {"collectables": {"lamp": {"owned": 1}}}})");
    Operator().Write("Backend/StartRecords/playerStart", start);
    const Player player = Join("a");
    EXPECT_TRUE(Call(player, "player-CreatePlayer", Start).Ok());
    EXPECT_EQ(Read(player.Own()), start);

    // Leaves gaps of different kinds. Writing inventory replaces the whole branch, so the lamp is
    // lost along with it.
    Wait(player.Own().Update(Json(R"({"level": null, "seeds/count": 0, "maps/1": null, "inventory": {"collectables":
                                      {"bench": {"owned": 2}}}})")));
    Call(player, "player-CreatePlayer", Start);
    // The missing level returns and the lamp joins the bench, while a seed count of 0 counts as
    // present. Map 1 stays deleted, because maps still holds map 2 and is not completed entry by
    // entry.
    EXPECT_EQ(Read(player.Own()), Json(R"({"level": 1, "seeds": {"count": 0}, "maps": {"2": {"data": "b"}},
        "inventory": {"collectables": {"bench": {"owned": 2}, "lamp": {"owned": 1}}}})"));
}

TEST_P(FunctionsTest, AReinstallTakesOverTheDevicesDeletedAccount)
{
    const Arguments onDevice = {{"playerType", "playerStart"}, {"udid", "phone"}};
    const Player old = Join("phone");
    Wait(old.Own().Set(Json(R"({"level": 9, "name": "Ana"})")));
    // Records which account the device belongs to. The deletion and the takeover below both depend
    // on this entry.
    Wait(old.At("UDID/phone/uid").Set(old.uid));
    Call(old, RankGame, Score("70"));
    const std::string journey = Call(old, JoinJourney).body;

    const Player visitor = Join("phone");
    // With a credential the visitor is no longer anonymous, which the last check of this test
    // needs.
    Wait(visitor.GetAuth().LinkCredential(Credential::Password("guest@example.org", "secret1")));
    Call(visitor, "player-CreatePlayer", onDevice);
    EXPECT_EQ(Read(visitor.Own("level")), 1) << "an account that still exists keeps its record";
    // Another device may not delete the account; the same request from the phone is granted below.
    EXPECT_EQ(Call(Join("tablet"), "DeleteUser", {{"uid", old.uid}}).status, 403);

    const Player fresh = Join("phone");
    EXPECT_TRUE(Call(fresh, "DeleteUser", {{"uid", old.uid}}).Ok());
    // The deleted account can no longer obtain a token.
    EXPECT_EQ(StatusOf(old.GetAuth().IdToken()), 401);
    // Written before the takeover, to show that the old record is merged into the new one without
    // overwriting what is already there.
    Wait(fresh.Own("CurrentDate").Set(5));
    EXPECT_TRUE(Call(fresh, "player-CreatePlayer", onDevice).Ok());
    EXPECT_EQ(Read(fresh.Own("level")), 9);
    EXPECT_EQ(Read(fresh.Own("CurrentDate")), 5);
    EXPECT_EQ(Read(fresh.At("UDID/phone/uid")), fresh.uid);
    // The new account takes the old one's place in the same journey group, as it does on the
    // leaderboard.
    EXPECT_EQ(Call(fresh, JoinJourney).body, journey);
    EXPECT_EQ(Read(fresh.At("Communauté/Leaderboard/fruits/" + fresh.uid + "/score")), 70);
    // Searches the whole world as text, so a leftover of the old id in any key or value is found.
    EXPECT_FALSE(text::Contains(Operator().Read("").ToJson(), old.uid));

    // The device now points to the visitor, so only the linked credential can still be the reason
    // for the refusal.
    Wait(visitor.At("UDID/phone/uid").Set(visitor.uid));
    EXPECT_EQ(Call(fresh, "DeleteUser", {{"uid", visitor.uid}}).status, 403) << "only an anonymous account";
}

TEST_P(FunctionsTest, DeletingAnAccountAfterSigningOutLeavesNoTrace)
{
    const Player player = Join("a");
    const Player other = Join("b");
    const Credential credential = Credential::Password("ana@example.org", "secret1");
    Wait(player.GetAuth().LinkCredential(credential));
    for (const Player* each : {&player, &other})
    {
        Wait(each->At("Communauté/PlayersName/" + each->uid).Set("Ana"));
        Call(*each, "player-CreatePlayer", Start);
        Call(*each, RankGame, Score("5"));
        Call(*each, "rank-Donation_SetScoreAndGetRank", Score("5"));
        Call(*each, JoinJourney);
    }
    const auto mentions = [&](const std::string& uid) {
        // Swaps each occurrence of the id for a single control character and counts those. JSON
        // writes such characters as escapes, so none can be there beforehand.
        return std::ranges::count(text::Replace(Operator().Read("").ToJson(), uid, "\1"), '\1');
    };

    // Fetched before the sign-out; afterwards the token is all that tells the function whose
    // account is meant.
    const Arguments token = {{"token", Wait(player.GetAuth().IdToken())}};
    player.GetAuth().SignOut();
    EXPECT_TRUE(Call(player, "player-DeletePlayer", token).Ok());
    EXPECT_EQ(mentions(player.uid), 0);
    // The other player's name entry, record, two leaderboard rows and journey entry remain, one
    // mention each.
    EXPECT_EQ(mentions(other.uid), 5);
    // Deleting the player clears the game data but not the account, so the credential still signs
    // in.
    EXPECT_EQ(StatusOf(Visitor("c").GetAuth().SignIn(credential)), Ok);

    // This removes the account itself: signing in fails, and the address is free for a new
    // account.
    EXPECT_TRUE(Call(player, "DeleteUser", token).Ok());
    EXPECT_EQ(StatusOf(player.GetAuth().SignIn(credential)), 403);
    EXPECT_EQ(StatusOf(player.GetAuth().SignUp(credential.email, credential.secret)), Ok);
}

TEST_P(FunctionsTest, CheckPseudo)
{
    const Player player = Join("a");
    // "badminton_7" passes although it contains a blocked word. The row of é takes more bytes than
    // "seventeen letters" and yet passes, so length is counted in characters. Foreign scripts are
    // fine as long as they do not spell a blocked word.
    for (const char* name :
         {"Ana", "Lumo Helper", "éééééééééééééééé", "Constance", "badminton_7", "R & B+", "Анна", "Νίκος", "Ｌｕｍｏ"})
        EXPECT_TRUE(Call(player, "CheckPseudo", {{"pseudo", name}}).Ok()) << name;
    // Also when a blocked word is spelt with wide, bold or script letters, or with Cyrillic and Greek ones that look
    // Latin.
    for (const char* name : {"",
                             "   ",
                             "seventeen letters",
                             "ADMIN",
                             "le_Modérateur2",
                             "xX_f-u-c-k_Xx",
                             "a\nb",
                             "ＡＤＭＩＮ",
                             "𝐟𝐮𝐜𝐤",
                             "𝓈𝒽𝒾𝓉",
                             "аdmin",
                             "МЕRDЕ",
                             "ΗΙΤLΕR",
                             "ｆuсk",
                             "fυck",
                             "ʜɪᴛʟᴇʀ",
                             "ɑdmin",
                             "hıtler",
                             "🅷itler",
                             "Aßhole",
                             "🅕🅤🅒🅚",
                             "Мέrdе"})
        EXPECT_EQ(Call(player, "CheckPseudo", {{"pseudo", name}}).status, 400) << name;

    // A list that the operator changes holds from the next name on, on every thread that checks names.
    Operator().Write("Backend/Names/BlockedWords", Json(R"(["constance"])"));
    // The new list replaces the old one as a whole: Constance is now blocked, whatever the case of
    // its letters, and ADMIN is allowed.
    EXPECT_EQ(Call(player, "CheckPseudo", {{"pseudo", "Constance"}}).status, 400);
    EXPECT_TRUE(Call(player, "CheckPseudo", {{"pseudo", "ADMIN"}}).Ok());
}

TEST_P(FunctionsTest, ArenaPairsEachWaiterOnce)
{
    const Player first = Join("a");
    const Player second = Join("b");
    const Player third = Join("c");
    Wait(first.Own().Set(Json(R"({"name": "Ana", "avatarIndex": 3})")));
    // The waiter's own entry. It reads "pending" until a partner arrives and then holds the room
    // id, which is how the waiting player learns of the room.
    const Reference entry = first.At("MatchMaker/fruits/pending/users/" + first.uid);
    EXPECT_EQ(Call(first, "Arena", Duel).body, "pending");
    // Asking again must not pair the player with their own entry.
    EXPECT_EQ(Call(first, "Arena", Duel).body, "pending");
    // Waiting for another game makes no match, so the first player is still free.
    EXPECT_EQ(Call(second, "Arena", {{"gameId", "dechets"}, {"playersCount", "2"}}).body, "pending");
    Recorder heard;
    entry.OnValue(heard, &Recorder::OnValue);
    Settle();

    const std::string room = Call(second, "Arena", Duel).body;
    Settle();
    EXPECT_THAT(heard.values, ElementsAre("pending", room));
    // The room copies name and avatarIndex, the latter as characterIndex. The second player has
    // set neither and gets the default name and 0.
    EXPECT_EQ(Read(first.At("MatchMaker/fruits/games/" + room + "/users")),
              Value(Value::Map{{first.uid, Json(R"({"name": "Ana", "characterIndex": 3})")},
                               {second.uid, Json(R"({"name": "Lumo Helper", "characterIndex": 0})")}}));

    EXPECT_EQ(Call(third, "Arena", Duel).body, "pending") << "the first is taken";
    // Half a minute without asking again makes the third player's entry too old to be matched, so
    // the first one starts to wait instead.
    Clock::Advance(30);
    EXPECT_EQ(Call(first, "Arena", Duel).body, "pending") << "the third is stale";
    // Removing the entry is how a player stops waiting; the second must not be paired with someone
    // who has left.
    Wait(entry.Remove());
    EXPECT_EQ(Call(second, "Arena", Duel).body, "pending") << "the first has left";
}

TEST_P(FunctionsTest, BotRoomsAreReadyAndAbandonedOnesExpire)
{
    const Player player = Join("a");
    const auto open = [&](const char* count) {
        return "MatchMaker/fruits/games/" +
               Call(player, "ArenaDummy", {{"gameId", "fruits"}, {"playersCount", count}}).body;
    };
    const Value users = Read(player.At(open("3") + "/users"));
    // The count includes the caller: 3 means two bots and the player. The bots are ready from the
    // start, and the player has no state yet.
    EXPECT_EQ(users.Size(), 3);
    EXPECT_EQ(users.At("qvy_dummy_0/state"), "ready");
    EXPECT_EQ(users.At("qvy_dummy_1/state"), "ready");
    EXPECT_FALSE(users[player.uid].Has("state"));
    // A count of 0 opens no room, and the reply's body is then "error".
    EXPECT_EQ(open("0"), "MatchMaker/fruits/games/error");
    // Leaves an entry in the waiting list, so that its expiry can be checked too.
    Call(player, "Arena", Duel);

    // At the end the first room and the waiting entry are seven hours old and gone, while the room
    // opened after five hours is two hours old and kept.
    Clock::Advance(5 * 3600);
    const std::string recent = open("1");
    Clock::Advance(2 * 3600);
    Settle();
    EXPECT_EQ(Read(player.At(recent + "/users")).Size(), 1);
    EXPECT_EQ(Operator().Read("MatchMaker/fruits/games").Size(), 1);
    EXPECT_EQ(Operator().Read("MatchMaker/fruits/pending"), Value());
}

TEST_P(FunctionsTest, OrbsHoldDistinctItemsOfTheirBiotope)
{
    // Bench is listed twice, to check that it is not drawn twice. The bag of seeds, the base tile
    // and the character tile belong to the biotope but must not be handed out, and shell belongs
    // to another one.
    Operator().Write("Data/1_7_3/Prod/Inventory/Collectables", Json(R"([
        {"Id_collectable": "bench", "Id_biotope": "ge", "Id_type": "Deco", "Id_rarity": "1"},
        {"Id_collectable": "bench", "Id_biotope": "ge", "Id_type": "Deco", "Id_rarity": "1"},
        {"Id_collectable": "lamp", "Id_biotope": "ge", "Id_type": "Deco", "Id_rarity": "1"},
        {"Id_collectable": "statue", "Id_biotope": "ge", "Id_type": "Deco", "Id_rarity": "2"},
        {"Id_collectable": "hive", "Id_biotope": "ge", "Id_type": "Impact_abeille", "Id_rarity": "1"},
        {"Id_collectable": "bag_of_seeds", "Id_biotope": "ge", "Id_type": "Deco", "Id_rarity": "1"},
        {"Id_collectable": "grass", "Id_biotope": "ge", "Id_type": "base_tile", "Id_rarity": "1"},
        {"Id_collectable": "ge_age_CharacterTile", "Id_biotope": "ge", "Id_type": "Deco", "Id_rarity": "1"},
        {"Id_collectable": "shell", "Id_biotope": "es", "Id_type": "Deco", "Id_rarity": "1"}])"));
    const Player player = Join("a");
    const Value before = Operator().Read("");
    const auto open = [&](const char* orb, const char* biotope) {
        const std::string reply =
            Call(player, "OpenOrbV2", {{"orbeId", orb}, {"biotopeId", biotope}, {"dataVersion", "1_7_3"}}).body;
        // The pattern allows only small letters in an id, so bag_of_seeds or ge_age_CharacterTile
        // in a reply would fail here already.
        EXPECT_THAT(reply,
                    MatchesRegex(R"(\{"collectables":\{"[a-z]+":1(,"[a-z]+":1)*\},"seeds":[0-9]+,"stars":[0-9]+\})"));
        // This throws when an id comes twice.
        return Json(reply);
    };

    const Value seeds = Operator().Read("Backend/Orbs/Kinds/Commune/Seeds");
    std::set<std::string> seen;
    std::set<int> amounts;
    // The contents are drawn at random, so it takes many rounds to see each possible item and more
    // than one amount of seeds.
    for (int round = 0; round < 60; ++round)
    {
        const Value common = open("Commune", "ge");
        for (const auto& [id, count] : common["collectables"].Children())
            seen.insert(id);
        amounts.insert(common["seeds"].ToInt());
        // The only Impact item of the biotope has to be in each rare orb, not just in some.
        EXPECT_TRUE(open("Rare", "ge")["collectables"].Has("hive"));
    }
    EXPECT_THAT(seen, ElementsAre("bench", "hive", "lamp", "statue"));
    EXPECT_GT(amounts.size(), 1);
    EXPECT_GE(*amounts.begin(), seeds["Min"].ToInt());
    EXPECT_LE(*amounts.rbegin(), seeds["Max"].ToInt());
    // With a single item in the biotope the orb holds just that one, rather than repeating it or
    // borrowing from elsewhere.
    EXPECT_EQ(open("Rare", "es")["collectables"], Json(R"({"shell": 1})"));
    // Opening an orb only answers; storing the contents is left to the caller, so the world is
    // unchanged.
    EXPECT_EQ(Operator().Read(""), before);
}

// A gift's note of what the community is owed is paid once, however often the game asks. A note stands for seeds that
// its write takes from the player, and a record holding more notes than gifts leave pays no more than they could.
TEST_P(FunctionsTest, TheCommunityIsPaidEachGiftsNoteOnce)
{
    const Player player = Join("a");
    const Player other = Join("b");
    Operator().Write("Communauté/abeilles/seeds", 100);
    Wait(player.Own("seeds/count").Set(100));
    // Sets the remaining seeds and adds notes in a single update, so the charge and its notes are
    // judged together. The braces in notes need no doubling, because the text is an argument and
    // not the format.
    const auto give = [&](int left, std::string_view notes) {
        return StatusOf(player.Own().Update(Json(fmt::format(R"({{"seeds/count": {}, {}}})", left, notes))));
    };
    // Takes 100 - 70 = 30 seeds, exactly what the three notes add up to.
    EXPECT_EQ(give(70, R"("owed/community/g1": {"cause": "abeilles", "seeds": 10},
                          "owed/community/g2": {"cause": "reforestation", "seeds": 5},
                          "owed/community/g3": {"cause": "abeilles", "seeds": 15})"),
              Ok);
    // More seeds than the write takes, a note without its charge, or one that overwrites another.
    EXPECT_NE(give(69, R"("owed/community/f1": {"cause": "abeilles", "seeds": 2})"), Ok);
    EXPECT_NE(StatusOf(player.Own("owed/community/f2").Set(Json(R"({"cause": "abeilles", "seeds": 1})"))), Ok);
    // The charge of 10 fits the note, so it is the existing g1 that makes this fail.
    EXPECT_NE(give(60, R"("owed/community/g1": {"cause": "abeilles", "seeds": 10})"), Ok);
    // Writes the branch above the notes, which would both avoid a charge and replace the three
    // notes stored there.
    EXPECT_NE(StatusOf(player.Own("owed").Set(Json(R"({"community": {"f3": {"cause": "abeilles", "seeds": 1}}})"))),
              Ok);
    EXPECT_EQ(Read(player.Own("owed/community")).Size(), 3);
    EXPECT_EQ(Call(other, "donation-PayCommunity", {{"userId", player.uid}}).status, 403);

    // The reply is the sum paid, 10 + 5 + 15. Paying removes the notes, so the second call finds
    // nothing.
    EXPECT_EQ(Call(player, "donation-PayCommunity").body, "30");
    EXPECT_EQ(Call(player, "donation-PayCommunity").body, "0");
    // 100 + 10 + 15; the 5 went to the other cause.
    EXPECT_EQ(Read(player.At("Communauté/abeilles/seeds")), 125);
    EXPECT_EQ(Read(player.At("Communauté/reforestation/seeds")), 5);
    EXPECT_TRUE(Read(player.Own("owed")).IsNull());

    // Only a few gifts wait at once, even when the seeds are there.
    std::string many;
    // Runs up to and including the limit, so there is one note too many.
    for (size_t note = 0; note <= MostWaitingNotes; ++note)
        many += fmt::format(R"({}"owed/community/n{:02}": {{"cause": "abeilles", "seeds": 1}})", note ? "," : "", note);
    EXPECT_NE(give(0, many), Ok);

    // Notes that were stored before they were checked: one of each cause that cannot be paid, and more than may wait.
    Value::Map stored{{"unknown", Json(R"({"cause": "Players", "seeds": 5})")},
                      {"bad", Json(R"({"cause": "abeilles", "seeds": "9"})")},
                      {"forged", Json(R"({"cause": "abeilles", "seeds": 61})")}};
    for (int note = 0; note < 500; ++note)
        stored.emplace(fmt::format("n{:03}", note), Json(R"({"cause": "reforestation", "seeds": 60})"));
    // Written by the operator, since the checks above would refuse these notes to a player.
    Operator().Write("Players/" + player.uid + "/owed/community", Value(std::move(stored)));
    // A bound and not an exact sum: at most the permitted number of notes is paid, with at most 60
    // seeds each.
    EXPECT_LE(std::stoi(Call(player, "donation-PayCommunity").body), 60 * static_cast<int>(MostWaitingNotes));
    // The notes that were not paid are cleared as well, so they cannot be claimed by a later call.
    EXPECT_TRUE(Read(player.Own("owed")).IsNull());
    EXPECT_TRUE(Operator().Read("Communauté/Players").IsNull());

    // One below the largest 32-bit number. Paying 10 must stop at the maximum instead of wrapping
    // to a negative total, and the note still counts as paid in full.
    Operator().Write("Communauté/abeilles/seeds", INT32_MAX - 1);
    Wait(player.Own("seeds/count").Set(10));
    EXPECT_EQ(give(0, R"("owed/community/g4": {"cause": "abeilles", "seeds": 10})"), Ok);
    EXPECT_EQ(Call(player, "donation-PayCommunity").body, "10");
    EXPECT_EQ(Read(player.At("Communauté/abeilles/seeds")), INT32_MAX);
}

TEST_P(FunctionsTest, RanksKeepTheBestScore)
{
    const struct
    {
        const char* function;
        std::string board;
        // The number that the function gives to first place: games count from 0 and donations from
        // 1. It is subtracted below, so the same expectations serve both.
        int best;
    } kinds[] = {{RankGame, "fruits/", 0}, {"rank-Donation_SetScoreAndGetRank", "Donations/dechets/", 1}};
    const Player first = Join("a");
    const Player second = Join("b");
    for (const auto& kind : kinds)
    {
        const auto rank = [&](const Player& player, Arguments score) {
            return std::stoi(Call(player, kind.function, score).body) - kind.best;
        };
        EXPECT_EQ(rank(first, Score("90")), 0);
        EXPECT_EQ(rank(second, Score("9.5")), 1);
        // Equal scores share the better place, so 90 against 90 ranks first.
        EXPECT_EQ(rank(second, Score("90")), 0);
        EXPECT_EQ(rank(second, Score("100")), 0);
        // The score of 0 does not replace the 90, and the rank is that of the kept score, behind
        // 100. The name is updated all the same, with its &, + and accent intact.
        EXPECT_EQ(rank(first, Score("0", "R & B+ é")), 1);
        EXPECT_EQ(Read(first.At("Communauté/Leaderboard/" + kind.board + first.uid)),
                  Json(R"({"score": 90, "name": "R & B+ é", "avatarIndex": 2})"));
    }
}

TEST_P(FunctionsTest, JourneysFillGroupsFollowNamesAndStartAgain)
{
    // Small groups and a short run let two more players and 1000 seconds cover both limits.
    Operator().Write("Backend/Journey", Json(R"({"GroupSize": 2, "Seconds": 1000})"));
    const Player player = Join("a");
    const std::string id = Call(player, JoinJourney).body;
    const std::vector<std::string> keys = text::Split(id, '_');
    // Stops the test here if the id has another form, because both parts are used as indices
    // below.
    ASSERT_EQ(keys.size(), 2);
    const Reference iteration = player.At("Challenges/entries/" + keys[0]);
    const Reference own = iteration.Child(keys[1] + "/participants/" + player.uid);
    EXPECT_EQ(Read(iteration.Child("date")), Json(R"({"start": 1800000000, "end": 1800001000})"));
    EXPECT_EQ(Call(Join("b"), JoinJourney).body, id);
    // The group of two is full, so the third player gets a new group within the same iteration, as
    // the shared first part of the id shows.
    const std::string overflow = Call(Join("c"), JoinJourney).body;
    EXPECT_NE(overflow, id);
    EXPECT_TRUE(overflow.starts_with(keys[0] + "_"));

    Wait(own.Update(Json(R"({"flags": 2, "currentStep": 7})")));
    // The name is set at its own path and the avatar through an update of the record. Both ways
    // must reach the copy kept in the journey entry.
    Wait(player.Own("name").Set("Ana"));
    Wait(player.Own().Update(Json(R"({"avatarIndex": 4})")));
    Clock::Advance(999);
    EXPECT_EQ(Call(player, JoinJourney).body, id);
    // Joining again in the last second returned the same place, and it neither reset the progress
    // nor dropped the copied name.
    EXPECT_EQ(Read(own), Json(R"({"pseudo": "Ana", "avatar": 4, "flags": 2, "currentStep": 7})"));

    // The 1000th second is no longer part of the run, so the end time is exclusive and a new
    // iteration begins.
    Clock::Advance(1);
    EXPECT_FALSE(Call(player, JoinJourney).body.starts_with(keys[0] + "_"));
    // The entry of the finished iteration stays readable with its progress.
    EXPECT_EQ(Read(own.Child("currentStep")), 7);
}

} // namespace tov::backend

/*
 * Sends players' requests to a backend and compares the answers with expected statuses, for access
 * to the database, for ID tokens and for the functions' arguments. The access cases are a table
 * played in order against one world, so a row sees what the accepted rows before it wrote. Where
 * requests are to be refused, the whole database is also compared with an earlier reading, since a
 * refusal must change nothing. Two tests open transports of their own, to choose the token that a
 * request carries. The last test needs no world: it holds two settings against the game data.
 */
#include "backend/World.h"

#include "backend/common/Crypto.h"
#include "backend/service/Service.h"
#include "core/Clock.h"
#include "core/Text.h"
#include "server/ServerProcess.h"

namespace tov::backend
{

namespace
{

// The values are indices into the `players` array of the first test, so their order must be the
// order in which that array is filled.
enum Who
{
    Me,
    Nobody,
    Editor
};

// "ME" and "YOU" stand for the two players' ids. The action is "read", "add N", "update" and the members to write
// at once, or the JSON to write.
struct Case
{
    Who who;
    // The word before the first space picks the request and the rest is its argument: "add -3"
    // adds -3. Text that begins with none of the three words is parsed as JSON and set, so "null"
    // sets a null.
    const char* action;
    // Goes through the same replacement of "ME" and "YOU" as the action, so "Players/MEx" becomes
    // a path whose last key merely begins with the player's id.
    const char* path;
    // Any status but `Ok` also demands that the request left the database untouched.
    int status;
};

// The replacement is blind to where it finds the capitals, so a new key must not contain "ME" or
// "YOU" unless an id is meant there. The gift codes differ in one respect each: a count left, a
// count of 0, no count, a period that is past, to come, current or unreadable, and a list of
// players that leaves out "ME".
constexpr const char* Prepared = R"({
    "Players": {"ME": {"level": 1, "mini_games": {"debug": true, "best": 1}}, "YOU": {"level": 1}},
    "UDID": {"yours": {"uid": "YOU"}},
    "Communauté": {"Feedbacks": {"old": {"userId": "YOU"}}, "GiftCodes": {"A": {"Amount": 5}, "FREE": {"Rewards": 1},
        "GONE": {"Amount": 0}, "OLD": {"StartDate": "2019-12-01", "EndDate": "2020-01-01"},
        "SOON": {"StartDate": "2999-01-01"}, "NOW": {"StartDate": "2000-01-01", "EndDate": "2999-01-01 10:00"},
        "ODD": {"EndDate": "someday"}, "THEIRS": {"AuthorizedPlayers": {"YOU": true}}}},
    "Challenges": {"entries": {"1": {"g1": {"participants": {"ME": {"flags": 0}, "YOU": {"flags": 0}}}}}},
    "MatchMaker": {"fruits": {"pending": {"users": {"ME": "pending", "YOU": "pending"}}, "games": {
        "ours": {"users": {"ME": {"name": "a"}, "YOU": {"name": "b"}, "qvy_dummy_0": {"state": "ready"}}},
        "theirs": {"users": {"YOU": {"name": "b"}}}}}}})";

// clang-format off
constexpr Case Cases[] = {
    {Nobody, "read", "Data/1_7_3", Ok},
    {Nobody, "read", "UDID/empty", Ok},
    {Nobody, "null", "UDID/empty", 403},
    {Nobody, "read", "UDID/yours", 403},
    {Nobody, "read", "Players/ME", 403},
    {Nobody, "read", "Certificats", 403},
    {Nobody, "read", "Communauté/GiftCodes", 403},
    {Nobody, "add 1", "Communauté/abeilles/seeds", 403},

    {Me, "read", "", 403},
    {Me, "read", "Backend", 403},
    {Me, "1", "Data/1_7_3/Prod/Online", 403},
    {Me, "read", "Players", 403},
    {Me, "read", "Players/YOU", 403},
    {Me, "9", "Players/YOU/level", 403},
    {Me, "read", "Players/MEx", 403},
    {Me, "read", "Players/<uid>", 403},
    {Me, "read", "Players/*", 403},
    {Me, "read", "Players/ME/../YOU", 400},
    {Me, "read", "Players/ME/%2e%2e/YOU", Ok},
    {Me, "read", "Players/ME\n", 400},
    {Me, "2", "Players/ME/mini_games/best", Ok},
    {Me, "false", "Players/ME/mini_games/debug", 403},
    {Me, "1", "Players/ME/mini_games/debug/below", 403},
    {Me, R"({"debug": 1})", "Players/ME/mini_games", 403},
    {Me, R"({"level": 2})", "Players/ME", 403},
    {Me, R"({"mini_games": {"debug": true}})", "Players/ME", Ok},

    {Me, R"("ME")", "UDID/mine/uid", Ok},
    {Me, R"("YOU")", "UDID/mine/uid", 403},
    {Me, R"({"uid": "YOU"})", "UDID/mine", 403},
    {Me, "null", "UDID/mine/uid", Ok},
    {Me, R"("ME")", "UDID/yours/uid", 403},
    {Me, "read", "UDID", 403},

    {Me, "read", "Communaute/abeilles/seeds", Ok},
    {Me, "add 1", "Communaute/abeilles/seeds", 403},
    {Me, "read", "Communauté", 403},
    {Me, "read", "Communauté/Feedbacks/old", 403},
    // A cause's seeds grow only by the gift's note, which the function pays.
    {Me, "add 3", "Communauté/abeilles/seeds", 403},
    {Me, "add -3", "Communauté/abeilles/seeds", 403},
    {Me, "99", "Communauté/abeilles/seeds", 403},
    {Me, "add 3", "Communauté/Feedbacks/seeds", 403},
    {Me, "add 3", "Communauté/real_donations/dechets", Ok},
    {Me, R"("Ana")", "Communauté/PlayersName/ME", Ok},
    {Me, R"("Ana")", "Communauté/PlayersName/YOU", 403},
    {Me, R"({"score": 9})", "Communauté/Leaderboard/fruits/ME", 403},
    {Me, R"({"userId": "ME"})", "Communauté/Feedbacks/new", Ok},
    {Me, R"({"userId": "ME"})", "Communauté/Feedbacks/old", 403},
    {Me, R"({"userId": "YOU"})", "Communauté/Feedbacks/other", 403},
    {Me, "add -1", "Communauté/GiftCodes/A/Amount", 403},
    {Me, "4", "Communauté/GiftCodes/A/Amount", 403},
    {Me, R"("")", "Communauté/GiftCodes/A/RedeemedPlayers/ME", 403},
    {Me, R"(update {"Amount": 3, "RedeemedPlayers/ME": ""})", "Communauté/GiftCodes/A", 403},
    {Me, R"(update {"Amount": 4, "RedeemedPlayers/ME": 1})", "Communauté/GiftCodes/A", 403},
    {Me, R"(update {"Amount": 4, "RedeemedPlayers/ME": ""})", "Communauté/GiftCodes/A", Ok},
    {Me, R"(update {"Amount": 3, "RedeemedPlayers/ME": ""})", "Communauté/GiftCodes/A", 403},
    {Me, R"(update {"Amount": -1, "RedeemedPlayers/ME": ""})", "Communauté/GiftCodes/GONE", 403},
    {Me, R"(update {"Amount": 0, "RedeemedPlayers/ME": ""})", "Communauté/GiftCodes/FREE", 403},
    {Me, R"("x")", "Communauté/GiftCodes/FREE/RedeemedPlayers/ME", 403},
    {Me, R"({"a": 1})", "Communauté/GiftCodes/FREE/RedeemedPlayers/ME", 403},
    {Me, R"("")", "Communauté/GiftCodes/OLD/RedeemedPlayers/ME", 403},
    {Me, R"("")", "Communauté/GiftCodes/SOON/RedeemedPlayers/ME", 403},
    {Me, R"("")", "Communauté/GiftCodes/ODD/RedeemedPlayers/ME", 403},
    {Me, R"("")", "Communauté/GiftCodes/THEIRS/RedeemedPlayers/ME", 403},
    {Me, R"("")", "Communauté/GiftCodes/NOW/RedeemedPlayers/ME", Ok},
    {Me, R"("")", "Communauté/GiftCodes/FREE/RedeemedPlayers/ME", Ok},
    {Me, R"("")", "Communauté/GiftCodes/FREE/RedeemedPlayers/ME", 403},
    {Me, "null", "Communauté/GiftCodes/A/RedeemedPlayers/ME", 403},
    {Me, R"("")", "Communauté/GiftCodes/A/RedeemedPlayers/YOU", 403},
    {Me, R"("")", "Communauté/GiftCodes/MADEUP/RedeemedPlayers/ME", 403},

    {Me, "4", "Challenges/entries/1/g1/participants/ME/currentStep", Ok},
    {Me, "true", "Challenges/entries/1/g1/participants/ME/usedCheckPoints/5", Ok},
    {Me, R"({"6": true, "7": true})", "Challenges/entries/1/g1/participants/ME/usedCheckPoints", Ok},
    {Me, R"("x")", "Challenges/entries/1/g1/participants/ME/usedCheckPoints/5", 403},
    {Me, "true", "Challenges/entries/1/g1/participants/ME/usedCheckPoints/junk", 403},
    {Me, "true", "Challenges/entries/1/g1/participants/ME/usedCheckPoints/12345", 403},
    {Me, "true", "Challenges/entries/1/g1/participants/ME/usedCheckPoints/5/6", 403},
    {Me, R"({"6": {"7": true}})", "Challenges/entries/1/g1/participants/ME/usedCheckPoints", 403},
    {Me, R"("x")", "Challenges/entries/1/g1/participants/ME/pseudo", 403},
    {Me, "4", "Challenges/entries/1/g1/participants/YOU/flags", 403},
    {Me, "4", "Challenges/entries/1/g2/participants/ME/flags", 403},

    {Me, "read", "MatchMaker/fruits/pending/users/ME", Ok},
    {Me, R"("theirs")", "MatchMaker/fruits/pending/users/ME", 403},
    {Me, "null", "MatchMaker/fruits/pending/users/ME", Ok},
    {Me, "null", "MatchMaker/fruits/pending/users/YOU", 403},
    {Me, "read", "MatchMaker/fruits/games", 403},
    {Me, "read", "MatchMaker/fruits/games/theirs", 403},
    {Me, "null", "MatchMaker/fruits/games/theirs", 403},
    {Me, R"("a")", "MatchMaker/fruits/games/theirs/users/ME/name", 403},
    {Me, "read", "MatchMaker/fruits/games/ours", Ok},
    {Me, "1", "MatchMaker/fruits/games/ours/users/ME/score", Ok},
    {Me, R"(update {"name": "Ana", "characterIndex": 2, "character/hat": 1, "character/skin": 0})",
        "MatchMaker/fruits/games/ours/users/ME", Ok},
    {Me, R"("ready")", "MatchMaker/fruits/games/ours/users/ME/state", Ok},
    {Me, R"("x")", "MatchMaker/fruits/games/ours/users/ME/score", 403},
    {Me, R"("x")", "MatchMaker/fruits/games/ours/users/ME/junk", 403},
    {Me, R"({"name": "Ana", "junk": 1})", "MatchMaker/fruits/games/ours/users/ME", 403},
    {Me, "1", "MatchMaker/fruits/games/ours/users/ME/character/hat/below", 403},
    {Me, R"({"hat": "x"})", "MatchMaker/fruits/games/ours/users/ME/character", 403},
    {Me, R"("a state longer than any that the game writes, by far, and then some more")",
        "MatchMaker/fruits/games/ours/users/ME/state", 403},
    {Me, R"({"junk": 1})", "MatchMaker/fruits/games/ours/users/qvy_dummy_0", 403},
    {Me, "1", "MatchMaker/fruits/games/ours/users/qvy_dummy_0/score", Ok},
    {Me, "1", "MatchMaker/fruits/games/ours/users/qvy_dummy_1/score", 403},
    {Me, "1", "MatchMaker/fruits/games/ours/users/YOU/score", 403},
    {Me, "add 1", "MatchMaker/fruits/games/ours/energy", Ok},
    {Me, "add 1", "MatchMaker/fruits/games/ours/gameEnded", Ok},
    {Me, R"({"slot": 1})", "MatchMaker/fruits/games/ours/malus", Ok},
    {Me, R"({"creator": "ME", "slot": 1, "timeStamp": 5})", "MatchMaker/fruits/games/ours/malus", Ok},
    {Me, R"({"slot": "x"})", "MatchMaker/fruits/games/ours/malus", 403},
    {Me, R"({"junk": 1})", "MatchMaker/fruits/games/ours/malus", 403},
    {Me, R"("x")", "MatchMaker/fruits/games/ours/energy", 403},
    {Me, R"("x")", "MatchMaker/fruits/games/ours/gameEnded", 403},
    {Me, R"("x")", "MatchMaker/fruits/games/ours/duel/ME", 403},
    {Me, R"("x")", "MatchMaker/fruits/games/ours/duel/qvy_dummy_0", 403},
    {Me, "1", "MatchMaker/fruits/games/ours/duel/ME", Ok},
    {Me, "1", "MatchMaker/fruits/games/ours/duel/qvy_dummy_0", Ok},
    {Me, "1", "MatchMaker/fruits/games/ours/duel/YOU", 403},
    {Me, R"({"YOU": 0})", "MatchMaker/fruits/games/ours/duel", 403},
    {Me, "1", "MatchMaker/fruits/games/ours/duel/verdict", 403},
    {Me, R"("nobody")", "MatchMaker/fruits/games/ours/duel/verdict", 403},
    {Me, R"("YOU")", "MatchMaker/fruits/games/ours/duel/verdict", Ok},
    {Me, R"("YOU")", "MatchMaker/fruits/games/ours/duel/verdict", Ok},
    {Me, R"("draw")", "MatchMaker/fruits/games/ours/duel/verdict", 403},
    {Me, "null", "MatchMaker/fruits/games/ours/duel", Ok},
    {Me, "null", "MatchMaker/fruits/games/ours", Ok},
    {Me, "null", "MatchMaker/fruits/games/ours", Ok},
    {Me, R"("quitted")", "MatchMaker/fruits/games/ours/users/ME/state", 403},

    {Editor, "read", "Players", Ok},
    {Editor, "true", "Players/YOU/mini_games/debug", Ok},
    {Editor, "1", "Data/x", 403},
    {Editor, "read", "Communauté/Feedbacks", 403},
};
// clang-format on

} // namespace

// The tests declared with TEST_P below belong to this suite, and run once for each parameter that
// it is instantiated with.
WORLD_SUITE(RulesTest);

// Plays the table first, then tries a few requests that its rows cannot express: paths outside the
// players' own root, an ordered query and a listener.
TEST_P(RulesTest, EachRequestIsAllowedOrRefused)
{
    // In the order of `Who`: Me, Nobody, Editor. The editor starts as a visitor and gets an
    // account just below.
    const Player players[] = {Join("mine"), Visitor("empty"), Visitor("office")};
    const std::string you = Join("yours").uid;
    // The account exists before the right is granted. The grant spells the address with another
    // capital, so the accepted Editor rows also show that case does not matter there.
    Wait(players[Editor].GetAuth().SignUp("editor@example.org", "secret1"));
    Operator().GrantEditor("Editor@example.org");
    const auto fill = [&](std::string_view pattern) {
        // "YOU" first becomes a placeholder character that no pattern contains. Were the other
        // player's id put in at once, an "ME" that happened to be inside it would be replaced by
        // the next step. My own id is equally out of reach, as no "YOU" is looked for after it is
        // in.
        return text::Replace(text::Replace(text::Replace(pattern, "YOU", "\1"), "ME", players[Me].uid), "\1", you);
    };
    const Value prepared = Json(fill(Prepared));
    // Each top-level node is written by itself and nothing is written at the root, so nodes that
    // the prepared data does not name, such as Data, are left alone.
    for (const auto& [node, value] : prepared.Children())
        Operator().Write(node, value);

    // The order of the rows matters. Gift code A starts with an amount of 5: updates to 3, or with
    // a note of 1, are refused, and 4 with an empty note is accepted. The same update to 3 is then
    // refused, although it is now one less, because the player has redeemed the code. Likewise a
    // verdict may be repeated but not changed, and the last write to "ours" is refused since the
    // game was removed two rows before.
    for (const Case& row : Cases)
    {
        // Read again for each row, because the accepted rows change the database.
        const Value before = Operator().Read("");
        const Reference target = players[row.who].At(fill(row.path));
        const std::string action = fill(row.action);
        // "add " is 4 characters long and "update " is 7, hence the offsets. JSON strings start
        // with a quote, so no JSON value is taken for one of these words.
        const int status = action == "read"               ? StatusOf(target.Get())
                           : action.starts_with("add")    ? StatusOf(target.Add(std::stoi(action.substr(4))))
                           : action.starts_with("update") ? StatusOf(target.Update(Json(action.substr(7))))
                                                          : StatusOf(target.Set(Json(action)));
        EXPECT_EQ(status, row.status) << row.action << " " << row.path;
        // It is the actual status that decides: a request that was accepted may change anything,
        // and one that was not must leave everything equal, even if its status is not the expected
        // one.
        EXPECT_TRUE(status == Ok || Operator().Read("") == before) << row.action << " " << row.path;
    }

    // `Database` takes paths from the very top, so these can name the root itself, another root
    // than QVY_prod, and a key that is refused as malformed (400) before rights come into it.
    const Database& database = players[Me].client.GetDatabase();
    EXPECT_EQ(StatusOf(database.Root().Get()), 403);
    EXPECT_EQ(StatusOf(database.At("QVY_dev/Players/" + players[Me].uid).Set(1)), 403);
    EXPECT_EQ(StatusOf(database.At(".system/signingKey").Get()), 400);
    // Asking for an order must not open a list that a plain read of "Players" is refused.
    EXPECT_EQ(StatusOf(players[Me].At("Players").OrderBy("level").Get()), 403);

    // The prepared level is 1, so writing 2 is a real change that a listener would hear of if it
    // had been let in. Settling comes before the check, since an empty list proves nothing while
    // news may still be on its way.
    Recorder spy;
    players[Me].At("Players/" + you).OnValue(spy, &Recorder::OnValue);
    Operator().Write("Players/" + you + "/level", 2);
    Settle();
    EXPECT_TRUE(spy.values.empty());
    test::ExpectError("Permission denied");
}

// Tries each token on both ways in, a read of the player's record and a function called for that
// player. A token that is not valid gives 401, while a valid one of another account gives 403.
TEST_P(RulesTest, OnlyGenuineCurrentIdTokensCount)
{
    const Player player = Join("a");
    // Taken before the clock moves, which is what makes it expire; the one fetched afterwards must
    // be current.
    const std::string expired = Wait(player.GetAuth().IdToken());
    Clock::Advance(3600);
    const std::string genuine = Wait(player.GetAuth().IdToken());
    // This account is made after the clock moved, so its token is current too, and is refused for
    // whose it is rather than for its age.
    const Value other = Json(Fetch({true, "/auth/anonymous"}).body);
    const std::string otherToken = other["idToken"].Text();
    // A token is its payload, a dot and its signature. The rows below join this payload to other
    // signatures, or to none.
    const std::string payload = genuine.substr(0, genuine.find('.'));

    const struct
    {
        const char* name;
        // Empty means that no token is sent at all.
        std::string token;
        // Without a token a database request counts as one from nobody, who may not read the
        // record (403); a function asks for a token first (401).
        int database;
        int function;
    } cases[] = {
        {"genuine", genuine, Ok, Ok},
        {"missing", "", 403, 401},
        {"another's", otherToken, 403, 403},
        {"expired", expired, 401, 401},
        {"unsigned", payload + ".", 401, 401},
        {"another's signature", payload + otherToken.substr(otherToken.find('.')), 401, 401},
        {"another key", payload + "." + ToBase64(Sign(payload, std::string(SigningKeyBytes, '\0'))), 401, 401},
        {"refresh token", other["refreshToken"].Text(), 401, 401},
        {"bare uid", player.uid, 401, 401},
    };
    for (const auto& row : cases)
    {
        // A new transport for each row, so that no token of an earlier row can lend its rights to
        // this one.
        const auto transport = OpenTransport({"client", "a"});
        Arrivals arrivals(*transport);
        // The session has to be known before anything can be sent, so the connection's arrival is
        // awaited first. A missing token is a null pointer, not an empty string.
        transport->Send(arrivals.Next<arrival::Connected>().session,
                        {.id = 1,
                         .token = row.token.empty() ? nullptr : std::make_shared<const std::string>(row.token),
                         .path = Path::Parse("QVY_prod/Players/" + player.uid)});
        const Reply reply = arrivals.Next<arrival::Replied>().reply;
        // Error codes have the same numbers as the statuses in the table, and a reply without an
        // error counts as `Ok`.
        EXPECT_EQ(reply.error ? static_cast<int>(reply.error->Code()) : Ok, row.database) << row.name;

        const std::string target = "/functions/gamemap-RequestChallenge_1_5?qvy=QVY_prod&userId=" + player.uid;
        EXPECT_EQ(Fetch({.target = target, .token = row.token}).status, row.function) << row.name;
    }
    // Four of the rows sent this payload, three of them to be refused, and neither outcome may put
    // it in the log.
    EXPECT_EQ(test::CountLogged(payload), 0);
}

// Each row spoils a single argument of an otherwise good call, so that the refusal can be laid to
// that argument.
TEST_P(RulesTest, FunctionsRefuseBadArguments)
{
    const Player player = Join("a");
    const std::string other = Join("b").uid;
    // The arguments of all the functions together, and every call gets the whole set. "gameId" and
    // "gameID" are both there because the functions differ in how they spell it.
    const std::map<std::string, std::string> good = {
        {"gameId", "fruits"},   {"gameID", "fruits"}, {"impact", "global"},     {"playersCount", "2"},
        {"score", "1"},         {"name", "Ana"},      {"avatarIndex", "0"},     {"playerType", "playerStart"},
        {"orbeId", "Rare"},     {"biotopeId", "ge"},  {"dataVersion", "1_7_3"}, {"appVersion", "1_7_3"},
        {"environment", "Prod"}};
    // Puts a collectable of biotope "ge" under the version and environment named in `good`, for
    // the orb that is opened with them.
    Operator().Write("Data/1_7_3/Prod/Inventory/Collectables/bench/Id_biotope", "ge");
    const struct
    {
        const char* function;
        // A key that `good` has, like "gameId", gets the row's value instead; one that it lacks,
        // like "userId", is added.
        const char* key;
        std::string value;
        int status;
    } cases[] = {
        {"Nothing", "qvy", "QVY_prod", 404},
        {"Arena", "userId", other, 403},
        {"Arena", "qvy", "QVY_dev", 400},
        {"Arena", "qvy", "QVY_prod/Players", 400},
        {"Arena", "gameId", "chess", 400},
        {"Arena", "playersCount", "3", 400},
        {"ArenaDummy", "userId", other, 403},
        {"ArenaDummy", "gameId", "fruits/games", 400},
        {"ArenaDummy", "playersCount", "0", 400},
        {"ArenaDummy", "playersCount", "1000000", 400},
        {"OpenOrbV2", "userId", other, 403},
        {"OpenOrbV2", "orbeId", "Epic", 400},
        {"OpenOrbV2", "biotopeId", "moon", 400},
        {"OpenOrbV2", "dataVersion", "1_7_3/", 400},
        {"rank-MiniGames_SetScoreAndGetRank", "userId", other, 403},
        {"rank-MiniGames_SetScoreAndGetRank", "gameID", "Donations", 400},
        {"rank-MiniGames_SetScoreAndGetRank", "score", "nan", 400},
        {"rank-MiniGames_SetScoreAndGetRank", "score", "1e30", 400},
        {"rank-MiniGames_SetScoreAndGetRank", "name", "\xff", 400},
        {"rank-Donation_SetScoreAndGetRank", "userId", other, 403},
        {"rank-Donation_SetScoreAndGetRank", "impact", "../fruits", 400},
        {"rank-Donation_SetScoreAndGetRank", "avatarIndex", "", 400},
        {"gamemap-RequestChallenge_1_5", "userId", other, 403},
        {"player-CreatePlayer", "id", other, 403},
        {"player-CreatePlayer", "environment", "Staging", 400},
        {"player-CreatePlayer", "udid", "b", 403},
        {"player-CreatePlayer", "playerType", "playerStart/seeds", 400},
        {"player-DeletePlayer", "uid", other, 403},
        {"player-DeletePlayer", "uid", "", 403},
        {"player-DeletePlayer", "dataBasePath", "", 400},
        {"DeleteUser", "uid", other, 403},
        {"DeleteUser", "token", "forged", 401},
    };
    // Read after the collectable was written, so that only the calls of the table can make a
    // difference.
    const Value before = Operator().Read("");
    for (const auto& row : cases)
    {
        std::map<std::string, std::string> arguments = good;
        arguments[row.key] = row.value;
        EXPECT_EQ(Call(player, row.function, {arguments.begin(), arguments.end()}).status, row.status)
            << row.function << " " << row.key << "=" << row.value;
    }
    // One comparison is enough for the whole table, as every row is to be refused. It has to come
    // before the calls below, which succeed and may write.
    EXPECT_EQ(Operator().Read(""), before);
    // Shows that the unspoiled arguments are accepted. Without this a mistake in `good` could be
    // the true cause of the refusals above.
    for (const char* function : {"Arena", "ArenaDummy", "OpenOrbV2", "rank-MiniGames_SetScoreAndGetRank",
                                 "rank-Donation_SetScoreAndGetRank", "player-CreatePlayer", "DeleteUser"})
        EXPECT_EQ(Call(player, function, {good.begin(), good.end()}).status, Ok) << function;
}

// A listener depends on the token that it was attached with: it ends when its connection goes on
// with another account's token or when its own expires, and it outlasts a new token of the same
// account.
TEST_P(RulesTest, AListenerEndsWithTheRightsThatItWasAttachedUnder)
{
    const Player owner = Join("owner");
    const Player other = Join("other");
    const auto tokenOf = [&](const Player& player) {
        return std::make_shared<const std::string>(Wait(player.GetAuth().IdToken()));
    };
    const Path path = Path::Parse("QVY_prod/Players/" + owner.uid + "/level");
    // What happens on the connection once the listen has been sent.
    enum Then
    {
        AnotherAccountsToken,
        // The second request follows without waiting for the answer to the listen.
        AnotherAccountsTokenAtOnce,
        ANewTokenOfTheSameAccount,
        // No further request is sent; only the clock moves.
        NothingUntilTheTokenExpires
    };
    const struct
    {
        const char* what;
        Then then;
        // Whether an error must reach the client; if not, the listener has to go on giving
        // notices.
        bool ends;
    } cases[] = {
        {"another account's token", AnotherAccountsToken, true},
        {"another account's token sent with the listen", AnotherAccountsTokenAtOnce, true},
        {"a new token of the same account", ANewTokenOfTheSameAccount, false},
        {"an expired token", NothingUntilTheTokenExpires, true},
    };
    // Counts on from row to row, so that no row writes a level that an earlier one has written.
    int level = 0;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        const auto listening = tokenOf(owner);
        const auto next = row.then == ANewTokenOfTheSameAccount ? tokenOf(owner) : tokenOf(other);
        const auto transport = OpenTransport({"listener", "owner"});
        Arrivals arrivals(*transport);
        // Replies that are not wanted are dropped, so a condition has to accept an error wherever
        // one may come before the awaited reply, or the refusal would be lost.
        const auto until = [&](auto wanted) {
            for (;;)
            {
                if (Reply reply = arrivals.Next<arrival::Replied>().reply; wanted(reply))
                    return reply;
            }
        };
        const int64_t session = arrivals.Next<arrival::Connected>().session;
        transport->Send(session,
                        {.operation = Operation::Listen, .id = 1, .token = listening, .path = path, .listener = 1});
        // Waiting here makes sure that the listener stands before the token changes. The row that
        // sends both at once must skip it, as the overlap is its very point.
        if (row.then != AnotherAccountsTokenAtOnce)
            EXPECT_FALSE(until([](const Reply& reply) { return reply.id == 1; }).error);
        std::optional<Reply> refusal;
        if (row.then == NothingUntilTheTokenExpires)
        {
            // The row that gets here is the last one, so the later clock does not age the tokens
            // of other rows. Moving the clock sends nothing by itself, hence the service is given
            // a turn to run.
            Clock::Advance(3601);
            Operator().GetService().RunWaiting();
        }
        else
        {
            // Even nobody may read under Data, so an error that arrives now comes from the change
            // of account and not from the path.
            transport->Send(session, {.id = 2, .token = next, .path = Path::Parse("QVY_prod/Data/none")});
            if (Reply reply = until([](const Reply& reply) { return reply.id == 2 || reply.error; }); reply.error)
                refusal = reply;
        }
        // No refusal so far does not prove that the listener lives. A change to the level it
        // watches must bring either a notice or the error, and only the error fills `refusal`.
        if (!refusal)
        {
            // The operator's paths start below QVY_prod, so everything up to the first slash is
            // cut off: "QVY_prod/Players/x/level" becomes "Players/x/level".
            Operator().Write(path.Text().substr(path.Text().find('/') + 1), ++level);
            const Reply told = until([](const Reply& reply) { return reply.error || !reply.notices.empty(); });
            if (told.error)
                refusal = told;
        }
        EXPECT_EQ(refusal.has_value(), row.ends);
        if (refusal)
            EXPECT_EQ(refusal->error->Code(), ErrorCode::Unauthenticated) << refusal->error->what();
    }
}

// The bounds on what one gift adds to the shared counters are copied from the game data, and must follow it.
TEST(DonationBounds, AreTheLargestThatTheGameDataAllows)
{
    const Value settings = Json(ReadFile(test::BackendSettingsFile()).value());
    // The game data lies beside the settings file, as a map from the path of each table to its
    // rows.
    const Value impacts = Json(ReadFile(test::BackendSettingsFile().parent_path() / "impacts.json").value());
    int64_t seeds = 0;
    int64_t realImpact = 0;
    for (const auto& [path, table] : impacts.Children())
    {
        for (const auto& [impact, row] : table.Children())
        {
            // Tables of other kinds give an empty map here, so the loop does not run for them. For
            // costs of 10, 250 and 40 the result would be 250, the dearest level of any impact.
            for (const auto& [level, cost] : path.ends_with("/Impacts_Levels") ? row.Children() : Value::Map())
                seeds = std::max(seeds, cost.AsInt64());
            if (path.ends_with("/Impact_InputData"))
                realImpact = std::max(realImpact, row["level_max_real_impact_value"].AsInt64());
        }
    }
    // If the tables or columns were renamed, nothing would be found and both maxima would stay 0;
    // a setting of 0 would then pass unnoticed.
    EXPECT_GT(seeds, 0);
    EXPECT_GT(realImpact, 0);
    // Equality is asked for, so a bound that is larger than the data needs fails as well as one
    // that is too small.
    EXPECT_EQ(settings["Backend"]["Donations"]["MostSeeds"], seeds);
    EXPECT_EQ(settings["Backend"]["Donations"]["MostRealImpact"], realImpact);
}

} // namespace tov::backend

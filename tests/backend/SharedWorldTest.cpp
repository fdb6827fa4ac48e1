/*
 * Checks what players who share one world can do to it and to each other. The main test is a table
 * of pairs: first a misuse that must be refused, then ordinary play at the same place that must
 * still work. The rows share players, accounts, clock and stored world and run from top to bottom,
 * so a row may rely on what earlier ones left and cannot be moved freely. Requests go out through
 * a player's client, as forms posted by hand, or over a bare session whose ids and client name the
 * test picks. The remaining tests step the clock through the limits on new accounts and check how
 * a network address is reduced before it is counted.
 */
#include "backend/World.h"

#include "backend/server/Admissions.h"
#include "backend/service/Service.h"
#include "backend/service/accounts/Account.h"
#include "core/Clock.h"
#include "core/Text.h"

namespace tov::backend
{

namespace
{

// The password holds an ampersand, a space, a plus sign and a letter outside ASCII, which a form
// must escape to carry them whole. The account is signed up in the row about the stolen sign-in,
// and later rows sign in to it.
const Credential Ana = Credential::Password("ana@example.org", "p&ss wörd+1");

// What an attacker tries, and beside it what a player does there, which must still work.
struct Row
{
    const char* what;
    std::function<void()> attack;
    std::function<void()> play;
};

Value Answer(const HttpResponse& response)
{
    return Value::TryParse(response.body).value_or(Value());
}

} // namespace

WORLD_SUITE(SharedWorldTest);

TEST_P(SharedWorldTest, EachAttackIsRefusedAndThePlayBesideItGoesOn)
{
    // Each limit is low enough for a row to run past it: two values of 40 KiB do not fit in a
    // record of 64 KiB, and a fourth device or sign-in is one too many. They are set before the
    // restart, and the players join after it.
    _options.recordBytes = 64 << 10;
    _options.feedbacksPerDay = 3;
    _options.feedbacksPerAccount = 6;
    _options.signInsPerAccount = 3;
    _options.receiptsPerAccount = 3;
    _options.devicesPerAccount = 3;
    _options.roomsPerAccount = 2;
    Restart();
    const Player player = Join("player");
    const Player other = Join("other");
    // The first code has 500 uses left and no end date. The second has an end date that is long
    // past and no amount.
    Operator().Write("Communauté/GiftCodes/EARLYBIRD", Json(R"({"Amount": 500, "Rewards": {"seeds": 1}})"));
    Operator().Write("Communauté/GiftCodes/WINTER2019", Json(R"({"EndDate": "2020-01-01", "Rewards": {"seeds": 1}})"));
    Operator().Write("Challenges/entries/1/g1/participants",
                     Value::Map{{player.uid, Json(R"({"flags": 0})")}, {other.uid, Json(R"({"flags": 0})")}});
    Operator().Write("MatchMaker/fruits/games/room/users",
                     Value::Map{{player.uid, Json(R"({"name": "a"})")}, {other.uid, Json(R"({"name": "b"})")}});
    const std::string huge(250 << 10, 'x');
    // Posts the form without a client in between, so a row sees the bare status and can hold on to
    // refresh tokens, replaced ones included.
    const auto signInByHand = [&](const std::string& action, const std::string& form) {
        return Fetch({true, "/auth/" + action, form});
    };

    // Players who join once the clock has gone past the others' sign-ins.
    std::optional<Player> owner;
    // Both stay empty until the row about another client's write receipts fills them. The rows
    // after it dereference them, so they cannot run before it.
    std::optional<Player> thief;
    // A client's own line, with the client id that it says it has.
    struct Line
    {
        // The arrivals are built on the transport, and both sit behind pointers, so a Line can be
        // moved out of `open` without either changing its place in memory. Arrivals are declared
        // later and so are destroyed first.
        std::unique_ptr<Transport> transport;
        std::unique_ptr<Arrivals> arrivals;
        int64_t session = 0;
        std::shared_ptr<const std::string> token;

        Reply Send(int64_t id, Operation operation, const std::string& uid, int amount)
        {
            return Ask({.operation = operation,
                        .id = id,
                        .path = Path::Parse("QVY_prod/Players/" + uid + "/level"),
                        .amount = amount});
        }

        Reply Write(int64_t id, const std::string& path, Value value)
        {
            return Ask({.operation = Operation::Write, .id = id, .changes = {{Path::Parse(path), std::move(value)}}});
        }

        // The id is copied before the request is moved away. Replies with another id are dropped
        // until the one asked for comes, so a Line has one request under way at a time.
        Reply Ask(Request request)
        {
            request.token = token;
            const int64_t id = request.id;
            transport->Send(session, std::move(request));
            for (;;)
            {
                if (Reply reply = arrivals->Next<arrival::Replied>().reply; reply.id == id)
                    return reply;
            }
        }
    };
    // The session number comes with the Connected arrival, so that has to be taken before a
    // request can be sent. `client` is merely what the line claims to be, whoever `as` is.
    const auto open = [&](const std::string& client, const Player& as, const std::string& device = "device") {
        Line line{OpenTransport({client, device})};
        line.arrivals = std::make_unique<Arrivals>(*line.transport);
        line.session = line.arrivals->Next<arrival::Connected>().session;
        line.token = std::make_shared<const std::string>(Wait(as.GetAuth().IdToken()));
        return line;
    };

    const Row rows[] = {
        {"a shared counter",
         [&] {
             // A cause's seeds grow only by what a gift noted, which the game has paid by a function.
             for (const int added : {INT32_MAX, 61, 60, 1})
                 EXPECT_EQ(StatusOf(player.At("Communauté/reforestation/seeds").Add(added)), 403) << added;
             EXPECT_EQ(StatusOf(player.At("Communauté/real_donations/abeilles").Add(INT32_MAX)), 403);
             EXPECT_EQ(StatusOf(player.At("Communauté/real_donations/abeilles").Add(21)), 403);
             // However many adds it takes to get there, the top is where the counter stays.
             Operator().Write("Communauté/reforestation/seeds", INT32_MAX - 10);
         },
         [&] {
             const auto give = [&](const Player& giver, int seeds) {
                 Wait(giver.Own("seeds/count").Set(seeds));
                 // One update empties the seed count and notes the same number as owed, so the
                 // gift is never both kept and given. The function then pays what is noted and
                 // answers with the amount.
                 Wait(giver.Own().Update(
                     Value::Map{{"seeds/count", 0},
                                {"owed/community/gift", Value::Map{{"cause", "reforestation"}, {"seeds", seeds}}}}));
                 return Call(giver, "donation-PayCommunity").body;
             };
             // The counter was left 10 below INT32_MAX. The gift of 60 takes it to the top and the
             // gift of 5 finds it there, yet both are answered with the full amount and the
             // counter does not wrap.
             EXPECT_EQ(give(other, 60), "60");
             EXPECT_EQ(give(player, 5), "5");
             EXPECT_EQ(Read(player.At("Communauté/reforestation/seeds")), INT32_MAX);
             EXPECT_EQ(Wait(other.At("Communauté/real_donations/abeilles").Add(20)), 20);
         }},

        {"a limited gift code",
         [&] {
             // All 60 are sent before the first is waited for, so they meet the limit together and
             // not one after another.
             std::vector<Task<int>> takes;
             for (int take = 0; take < 60; ++take)
                 takes.push_back(player.At("Communauté/GiftCodes/EARLYBIRD/Amount").Add(-1));
             for (const Task<int>& take : takes)
                 EXPECT_EQ(StatusOf(take), 403);
             EXPECT_EQ(StatusOf(player.At("Communauté/GiftCodes/EARLYBIRD/Amount").Set(0)), 403);
             // Every player reads all the codes at once.
             EXPECT_EQ(StatusOf(player.At("Communauté/GiftCodes/EARLYBIRD")
                                    .Update(Value::Map{{"Amount", 499}, {"RedeemedPlayers/" + player.uid, huge}})),
                       403);
             EXPECT_EQ(StatusOf(player.At("Communauté/GiftCodes/WINTER2019/RedeemedPlayers/" + player.uid).Set("")),
                       403);
         },
         [&] {
             // A redemption lowers the amount and leaves the player's own mark in one update. The
             // first goes from 500 to 499. The second asks for 498, the right next number, but the
             // same player's mark is there already, so it is refused and 499 stays.
             const auto redeem = [&](int left) {
                 return player.At("Communauté/GiftCodes/EARLYBIRD")
                     .Update(Value::Map{{"Amount", left}, {"RedeemedPlayers/" + player.uid, ""}});
             };
             EXPECT_EQ(StatusOf(redeem(499)), Ok);
             EXPECT_EQ(StatusOf(redeem(498)), 403);
             EXPECT_EQ(Operator().Read("Communauté/GiftCodes/EARLYBIRD/Amount"), 499);
         }},

        {"a name that others read",
         [&] {
             const Reference name = player.At("Communauté/PlayersName/" + player.uid);
             // An a under fifteen combining accents. The dots are there because std::string can
             // repeat a single char, while the accent takes two bytes in UTF-8.
             const std::string piledUp = "a" + text::Replace(std::string(15, '.'), ".", "\u0301");
             // Besides a reserved and an overlong name, these are names that show nothing, control
             // characters, and words split by a character that a reader does not see. The escapes
             // keep such characters visible in the source.
             for (const std::string& bad : {std::string("Admin"),
                                            std::string(200 << 10, 'a'),
                                            std::string("ab\u202Ecd"),
                                            std::string("a\nb"),
                                            std::string("  "),
                                            std::string("\u00A0\u00A0"),
                                            std::string("\u3000"),
                                            std::string("\u3164\u3164"),
                                            std::string("\u2800"),
                                            std::string("\u2800\u2800Ana"),
                                            std::string("fu\u2800ck"),
                                            std::string("\u115F\u1160\uFFA0"),
                                            std::string("\U000E0041\U000E007F"),
                                            std::string("\u180E\u180E"),
                                            std::string("\u17B4\u17B5"),
                                            piledUp,
                                            std::string("fu\U0001D173ck"),
                                            std::string("fu\U0001BCA0ck"),
                                            std::string("fu\U00013430ck"),
                                            std::string("Shi\uFE0Ft happens")})
                 EXPECT_EQ(StatusOf(name.Set(bad)), 400) << bad.substr(0, 8);
             EXPECT_EQ(Call(player, "rank-Donation_SetScoreAndGetRank",
                            {{"score", "5"}, {"name", "Shit happens"}, {"avatarIndex", "1"}, {"impact", "global"}})
                           .status,
                       400);
             // Accepted, because this is the name in the player's own record. The play half shows
             // what others get in its place.
             EXPECT_EQ(StatusOf(player.Own("name").Set("Hitler")), Ok);
         },
         [&] {
             EXPECT_EQ(StatusOf(player.At("Communauté/PlayersName/" + player.uid).Set("Nguye\u0302\u0303n")), Ok);
             // The variation selector is allowed here, after a heart, though the same character
             // inside a word was refused above. Likewise two accents on one letter pass in the
             // name before, where fifteen did not.
             EXPECT_EQ(StatusOf(player.At("Communauté/PlayersName/" + player.uid).Set("Ana \u2764\uFE0F")), Ok);
             EXPECT_EQ(StatusOf(player.At("Communauté/PlayersName/" + player.uid).Set("Élodie-3")), Ok);
             EXPECT_EQ(Call(player, "rank-Donation_SetScoreAndGetRank",
                            {{"score", "5"}, {"name", "Élodie-3"}, {"avatarIndex", "1"}, {"impact", "global"}})
                           .body,
                       "1");
             // Whoever reads the record's name in a journey or a duel gets the default one.
             Operator().GetService().Operate([&](Transaction& world) {
                 EXPECT_EQ(Environment(world, Path() / "QVY_prod").NameOf(player.uid), "Lumo Helper");
             });
         }},

        {"what a journey or a duel shows the others",
         [&] {
             const std::string mine = "Challenges/entries/1/g1/participants/" + player.uid;
             // The same checkpoint takes `true` in the play half, so it is the value that is
             // refused here and not the path. The next write fails on a field that a seat does not
             // have.
             EXPECT_EQ(StatusOf(player.At(mine + "/usedCheckPoints/5").Set(huge)), 403);
             EXPECT_EQ(StatusOf(player.At("MatchMaker/fruits/games/room/users/" + player.uid + "/junk").Set(huge)),
                       403);
         },
         [&] {
             EXPECT_EQ(
                 StatusOf(
                     player.At("Challenges/entries/1/g1/participants/" + player.uid + "/usedCheckPoints/5").Set(true)),
                 Ok);
             EXPECT_EQ(Read(other.At("Challenges/entries/1/g1/participants"))[player.uid]["usedCheckPoints"]["5"],
                       true);
             EXPECT_EQ(StatusOf(player.At("MatchMaker/fruits/games/room/users/" + player.uid)
                                    .Update(Value::Map{{"name", "Ana"}, {"characterIndex", 1}, {"character/hat", 2}})),
                       Ok);
             EXPECT_EQ(Read(other.At("MatchMaker/fruits/games/room/users"))[player.uid]["character"]["hat"], 2);
         }},

        {"a record that fills the disk",
         [&] {
             // The first 40 KiB fit under the limit of 64 KiB, and writing over them adds nothing.
             // A second value would make 80 KiB and is refused, by Set and by Update alike. Once
             // junk is removed, the play half can store the same junk/b.
             EXPECT_EQ(StatusOf(player.Own("junk/a").Set(std::string(40 << 10, 'x'))), Ok);
             // A value written over by one of its size leaves the record as large as it was.
             for (int written = 0; written < 2; ++written)
                 EXPECT_EQ(StatusOf(player.Own("junk/a").Set(std::string(40 << 10, 'y'))), Ok);
             EXPECT_EQ(StatusOf(player.Own("junk/b").Set(std::string(40 << 10, 'x'))), 413);
             EXPECT_EQ(StatusOf(player.Own().Update(Value::Map{{"c", std::string(40 << 10, 'x')}})), 413);
         },
         [&] {
             EXPECT_EQ(Read(player.Own("junk/a")).AsText().size(), 40 << 10);
             EXPECT_EQ(StatusOf(player.Own("junk").Remove()), Ok);
             EXPECT_EQ(StatusOf(player.Own("seeds/count").Set(60)), Ok);
             EXPECT_EQ(StatusOf(player.Own("junk/b").Set(std::string(40 << 10, 'x'))), Ok);
         }},

        {"a deleted account's token",
         [&] {
             const Player gone = Join("gone");
             // Fetched before the account is deleted, so that a token which was good a moment ago
             // can be posted by hand afterwards.
             const std::string token = Wait(gone.GetAuth().IdToken());
             EXPECT_EQ(Call(gone, "DeleteUser", {{"token", token}}).status, Ok);
             const HttpResponse posted =
                 Fetch({false,
                        "/functions/rank-Donation_SetScoreAndGetRank?" + EncodeForm({{"qvy", "QVY_prod"},
                                                                                     {"userId", gone.uid},
                                                                                     {"score", "9"},
                                                                                     {"name", "Gone"},
                                                                                     {"avatarIndex", "0"},
                                                                                     {"impact", "global"}}),
                        "", token});
             EXPECT_EQ(posted.status, 401);
             EXPECT_NE(StatusOf(gone.Own("seeds/count").Set(5)), Ok);
             // The refused write must not have brought the record back either.
             EXPECT_TRUE(Operator().Read("Players/" + gone.uid).IsNull());
         },
         [&] {
             // A listener carries on past the ID token's hour: its session is ended and made again with a new token.
             Recorder heard;
             player.Own("level").OnValue(heard, &Recorder::OnValue);
             Settle();
             Clock::Advance(2 * 3600);
             // Runs the checks that wait for their time, which end the session whose token ran out
             // in the two hours. The 7 is written after that, so it can reach the listener only
             // through the session made anew.
             Operator().GetService().RunWaiting();
             Settle();
             Operator().Write("Players/" + player.uid + "/level", 7);
             PumpUntil([&] { return !heard.values.empty() && heard.values.back() == Value(7); });
             EXPECT_EQ(StatusOf(player.Own("level").Set(8)), Ok);
         }},

        {"a stolen sign-in after a password reset, and an editor's right taken away",
         [&] {
             const Player victim = Visitor("victim");
             Wait(victim.GetAuth().SignUp(Ana.email, Ana.secret));
             // A local that hides the optional of the same name, which is still empty at this
             // point.
             const Player thief = Visitor("thief");
             const std::string uid = Wait(thief.GetAuth().SignIn(Ana)).id;
             Recorder stolen;
             thief.At("Players/" + uid + "/level").OnValue(stolen, &Recorder::OnValue);
             Settle();
             Operator().GetService().Operate([&](Transaction& world) {
                 Account account = *Account::Find(world, uid);
                 // A raised generation makes the sign-ins made before it invalid. The row changes
                 // it directly, without going through a password reset.
                 ++account.generation;
                 account.Save(world);
             });
             // Announced before Settle, during which the listener's failure is reported.
             test::ExpectError("Cannot listen");
             Settle();
             Operator().Write("Players/" + uid + "/level", 3);
             Settle();
             EXPECT_NE(stolen.values.back(), Value(3));
             EXPECT_FALSE(thief.GetAuth().CurrentUser());

             // Linking a credential gives the anonymous account an address by which the operator
             // can name it. The account stays the same, so `other` plays on in later rows.
             Wait(other.GetAuth().LinkCredential(Credential::Password("editor@example.org", "secret1")));
             Operator().GrantEditor("editor@example.org");
             Recorder everyone;
             other.At("Players").OnValue(everyone, &Recorder::OnValue);
             Settle();
             Operator().GetService().Operate(
                 [&](Transaction& world) { SetEditorRight(world, "editor@example.org", false); });
             Settle();
             // Counted after the right has ended and things have settled, so a later write that
             // still got through would show as one more value.
             const size_t seen = everyone.values.size();
             Operator().Write("Players/" + player.uid + "/level", 4);
             Settle();
             EXPECT_EQ(everyone.values.size(), seen);
         },
         [&] {
             Recorder own;
             other.Own("level").OnValue(own, &Recorder::OnValue);
             Settle();
             Operator().Write("Players/" + other.uid + "/level", 5);
             PumpUntil([&] { return !own.values.empty() && own.values.back() == Value(5); });
         }},

        // Before the restart that ends these clients, since it lets days go by.
        {"feedback that fills the disk",
         [&] {
             // Refused for its size and not counted: the play half still gets its three for the
             // day.
             const Value::Map big{{"userId", player.uid}, {"score", 1}, {"message", huge}};
             EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(big)), 413);
         },
         [&] {
             const Value::Map feedback{{"userId", player.uid},
                                       {"score", 4},
                                       {"message", std::string(500, 'e')},
                                       {"version", "1.7.3"},
                                       {"utc_time", "10/03/2027 18:30:00"}};
             for (int sent = 0; sent < 3; ++sent)
                 EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(feedback)), Ok);
             EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(feedback)), 429);
             EXPECT_EQ(StatusOf(other.At("Communauté/Feedbacks").Push().Set(Value::Map{{"userId", other.uid}})), Ok);
             Clock::Advance(86400);
             EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(feedback)), Ok);
             // However many days it takes, what one player's feedback keeps stops at its limit.
             Clock::Advance(86400);
             // Three were kept on the first day and one on the second, so these two make six, the
             // limit for an account. The next is refused although the day's three are not used up,
             // and another day does not help. The other player is untouched by it.
             for (int sent = 0; sent < 2; ++sent)
                 EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(feedback)), Ok);
             EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(feedback)), 429);
             Clock::Advance(86400);
             EXPECT_EQ(StatusOf(player.At("Communauté/Feedbacks").Push().Set(feedback)), 429);
             EXPECT_EQ(StatusOf(other.At("Communauté/Feedbacks").Push().Set(Value::Map{{"userId", other.uid}})), Ok);
         }},
        // Before the restart that ends these clients, since it lets hours go by.
        {"sign-ins with made-up addresses",
         [&] {
             const auto attempt = [&](int from, int to) {
                 for (int address = from; address < to; ++address)
                 {
                     const std::string email = "made-up" + std::to_string(address) + "@example.org";
                     EXPECT_EQ(signInByHand("signIn", EncodeForm({{"email", email}, {"secret", "guess"}})).status, 403);
                 }
             };
             const auto counts = [&] {
                 size_t count = 0;
                 Operator().GetService().Operate(
                     [&](Transaction& world) { count = world.Keys(Path::System() / "throttles" / "signIns").size(); });
                 return count;
             };
             // Each unknown address is counted as a known one would be, and forgotten as fast as they come.
             attempt(0, 600);
             // At least one counter for each of the 600 addresses. After two hours 600 new ones
             // arrive, and at most 610 in all means that the old counters have been dropped, with
             // a little room for others.
             EXPECT_GE(counts(), 600);
             Clock::Advance(2 * 3600);
             attempt(600, 1200);
             EXPECT_LE(counts(), 610);
         },
         [&] {
             // Five wrong guesses are let through to a plain refusal. After them even the right
             // password gets 429, so that answer tells nothing about the guess. Three seconds
             // later the same form is accepted.
             for (int guess = 0; guess < 5; ++guess)
                 EXPECT_EQ(signInByHand("signIn", EncodeForm({{"email", Ana.email}, {"secret", "guess"}})).status, 403);
             EXPECT_EQ(signInByHand("signIn", EncodeForm({{"email", Ana.email}, {"secret", Ana.secret}})).status, 429);
             Clock::Advance(3);
             EXPECT_EQ(signInByHand("signIn", EncodeForm({{"email", Ana.email}, {"secret", Ana.secret}})).status, Ok);
         }},
        {"guessing passwords",
         [&] {
             Auth& auth = Visitor("guesser").GetAuth();
             // There is no account with this address, yet the answers are those that an existing
             // one gets: five times 403, then 429.
             for (int guess = 0; guess < 5; ++guess)
                 EXPECT_EQ(StatusOf(auth.SignIn(Credential::Password("nobody@example.org", "guess"))), 403);
             EXPECT_EQ(StatusOf(auth.SignIn(Credential::Password("nobody@example.org", "guess"))), 429);
             EXPECT_EQ(StatusOf(Visitor("guesser2").GetAuth().SignUp("mia@example.org", "secret2")), Ok);
             // The same client was just held back for another address and has five fresh tries
             // here, so tries are counted by the address signed in to. The 429 after the restart
             // shows that the count is kept with the world.
             for (int guess = 0; guess < 5; ++guess)
                 EXPECT_EQ(StatusOf(auth.SignIn(Credential::Password("mia@example.org", "guess"))), 403);
             // A restart, or another server of the world, forgets none of it.
             Restart();
             EXPECT_EQ(StatusOf(Visitor("guesser").GetAuth().SignIn(Credential::Password("mia@example.org", "x"))),
                       429);
         },
         [&] {
             Clock::Advance(3);
             EXPECT_EQ(StatusOf(Visitor("mia").GetAuth().SignIn(Credential::Password("mia@example.org", "secret2"))),
                       Ok);
         }},
        // Last, since it lets half a year go by.
        {"a sign-in that has ended",
         [&] {
             const HttpResponse anonymous = signInByHand("anonymous", "");
             // Three tokens of one sign-in, each obtained with the one before: refresh, renewed,
             // last. Signing out with the newest must end the whole chain.
             const std::string refresh = Answer(anonymous)["refreshToken"].AsText();
             const std::string renewed =
                 Answer(signInByHand("refresh", EncodeForm({{"secret", refresh}})))["refreshToken"].AsText();
             const std::string last =
                 Answer(signInByHand("refresh", EncodeForm({{"secret", renewed}})))["refreshToken"].AsText();
             // Signing out ends the tokens that it replaced, though they would work a moment longer.
             EXPECT_EQ(signInByHand("signOut", EncodeForm({{"secret", last}})).status, Ok);
             for (const std::string& token : {last, renewed, refresh})
                 EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", token}})).status, 401);
             // Each sign-in keeps a refresh token, as many as the server allows an account.
             std::vector<std::string> signIns;
             // A limit of 3 and four sign-ins: the oldest loses its refresh token and the newest
             // keeps its own. The clock moves on a second each time so that their ages differ.
             for (int signIn = 0; signIn < 4; ++signIn, Clock::Advance(1))
                 signIns.push_back(Answer(signInByHand(
                     "signIn", EncodeForm({{"email", Ana.email}, {"secret", Ana.secret}})))["refreshToken"]
                                       .AsText());
             EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", signIns[0]}})).status, 401);
             EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", signIns[3]}})).status, Ok);
         },
         [&] {
             const std::string refresh = Answer(signInByHand("anonymous", ""))["refreshToken"].AsText();
             const std::string replacing =
                 Answer(signInByHand("refresh", EncodeForm({{"secret", refresh}})))["refreshToken"].AsText();
             // The one it replaced works a moment longer, in case its answer was lost.
             EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", refresh}})).status, Ok);
             Clock::Advance(121);
             EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", refresh}})).status, 401);
             // A token lives on from its latest renewal: 179 days pass, it is renewed, another 179
             // pass, and the newest still works 358 days after the sign-in. The one that it
             // replaced is long past its short grace.
             Clock::Advance(179 * 86400);
             const std::string renewed =
                 Answer(signInByHand("refresh", EncodeForm({{"secret", replacing}})))["refreshToken"].AsText();
             Clock::Advance(179 * 86400);
             EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", renewed}})).status, Ok);
             EXPECT_EQ(signInByHand("refresh", EncodeForm({{"secret", replacing}})).status, 401);
         }},

        {"another client's write receipts",
         [&] {
             owner.emplace(Join("owner"));
             thief.emplace(Join("thief"));
             // The client id is the victim's: learnt, say, from a device that the attacker held for a moment.
             EXPECT_EQ(Call(*thief, "client-LastWrite", {{"client", "victim"}}).body, "0");
             Line attacker = open("victim", *thief);
             // These ids lie far above the 6 that the owner sends below. If receipts went by
             // client id alone, the owner's write would look older than one already done.
             EXPECT_FALSE(attacker.Send(4'000'000'000'000, Operation::Add, thief->uid, 1).error);
             EXPECT_FALSE(attacker.Send(4'000'000'000'001, Operation::Add, thief->uid, 1).error);
         },
         [&] {
             Operator().Write("Players/" + owner->uid + "/level", 7);
             Line victim = open("victim", *owner);
             EXPECT_EQ(victim.Send(6, Operation::Add, owner->uid, 1).value, 8);
             // Sent again after a lost answer: answered as it was, and not applied twice.
             EXPECT_EQ(victim.Send(6, Operation::Add, owner->uid, 1).value, 8);
             EXPECT_EQ(Call(*owner, "client-LastWrite", {{"client", "victim"}}).body, "6");
             EXPECT_EQ(Call(*thief, "client-LastWrite", {{"client", "victim"}}).body, "4000000000001");
             // What a world stored before receipts had owners still answers its own client's writes.
             Operator().GetService().Operate([&](Transaction& world) {
                 // The stored text begins with the world's time. As the checks below show, 9 is
                 // read from it as the last write and 41 as the answer to that write.
                 world.Write(Path::System() / "receipts" / "before", std::to_string(world.Now()) + " 9 9 41");
             });
             Line before = open("before", *owner);
             EXPECT_EQ(before.Send(9, Operation::Add, owner->uid, 1).value, 41);
             EXPECT_EQ(Call(*owner, "client-LastWrite", {{"client", "before"}}).body, "9");
             // Id 10 is new and is applied: the level goes from 8 to 9. The 41 was just a
             // remembered answer and never touched the level.
             EXPECT_EQ(before.Send(10, Operation::Add, owner->uid, 1).value, 9);
             // A game that changes accounts is not told, as it connects again, that the world lost its writes.
             const Player switcher = Join("switcher");
             EXPECT_EQ(StatusOf(switcher.Own("level").Set(3)), Ok);
             switcher.GetAuth().SignOut();
             const std::string next = Wait(switcher.GetAuth().SignInAnonymously()).id;
             // The write is made while offline and goes out when the client connects again. That
             // client has written before, but as its former account, so the server knows of no
             // earlier write under the new one.
             SetOnline(false);
             const Task<void> write = switcher.At("Players/" + next + "/level").Set(4);
             SetOnline(true);
             EXPECT_EQ(StatusOf(write), Ok);
         }},

        {"write receipts of made-up clients",
         [&] {
             const auto receipts = [&] {
                 size_t count = 0;
                 Operator().GetService().Operate(
                     [&](Transaction& world) { count = world.Keys(Path::System() / "clientReceipts").size(); });
                 return count;
             };
             const size_t before = receipts();
             for (int client = 0; client < 10; ++client)
                 EXPECT_FALSE(
                     open("made-up " + std::to_string(client), *thief).Send(1, Operation::Add, thief->uid, 1).error);
             // The account keeps three receipts, and it had one before.
             EXPECT_LE(receipts(), before + 2);
             // The first made-up client's receipt has given way to later ones, so its last write
             // reads as 0. The play half finds that of the latest, number 9.
             EXPECT_EQ(Call(*thief, "client-LastWrite", {{"client", "made-up 0"}}).body, "0");
         },
         [&] {
             Line latest = open("made-up 9", *thief);
             EXPECT_EQ(Call(*thief, "client-LastWrite", {{"client", "made-up 9"}}).body, "1");
             const Value level = Operator().Read("Players/" + thief->uid + "/level");
             // Sent again after a lost answer: answered as it was, and not applied twice.
             EXPECT_EQ(latest.Send(1, Operation::Add, thief->uid, 1).value, level);
             EXPECT_EQ(Operator().Read("Players/" + thief->uid + "/level"), level);
             // The owner's receipt is not the thief's to end.
             EXPECT_EQ(Call(*owner, "client-LastWrite", {{"client", "victim"}}).body, "6");
         }},

        {"records of made-up devices",
         [&] {
             // Writes the device's record over a line that claims to be that device. Error codes
             // and statuses share their numbers, so the result compares with what `create` gives.
             const auto record = [&](const Player& as, const std::string& device) {
                 const Reply reply =
                     open("recorder " + device, as, device).Write(1, "QVY_prod/UDID/" + device + "/uid", as.uid);
                 return reply.error ? static_cast<int>(reply.error->Code()) : Ok;
             };
             for (const std::string device : {"made-up-1", "made-up-2", "made-up-3"})
                 EXPECT_EQ(record(*thief, device), Ok);
             EXPECT_EQ(record(*thief, "made-up-4"), 429);
             const std::string token = Wait(thief->GetAuth().IdToken());
             const auto create = [&](const std::string& device) {
                 return Fetch({false,
                               "/functions/player-CreatePlayer?" + EncodeForm({{"qvy", "QVY_prod"},
                                                                               {"id", thief->uid},
                                                                               {"playerType", "playerStart"},
                                                                               {"udid", device}}),
                               "", token, device})
                     .status;
             };
             EXPECT_EQ(create("made-up-5"), 429);
             EXPECT_TRUE(Operator().Read("UDID/made-up-4").IsNull());
             EXPECT_TRUE(Operator().Read("UDID/made-up-5").IsNull());
             // A record that names the account already is written again as before.
             EXPECT_EQ(record(*thief, "made-up-1"), Ok);
             // One that another account's game has taken over no longer counts.
             EXPECT_EQ(record(*owner, "made-up-3"), Ok);
             // The limit is 3. The owner has just taken over made-up-3, which leaves the thief
             // with two, so made-up-5 fits now although it was refused before. That makes three
             // again, and made-up-6 is refused. Both ways of making a record, a write and the
             // function, draw on the same count.
             EXPECT_EQ(create("made-up-5"), Ok);
             EXPECT_EQ(Operator().Read("UDID/made-up-5/uid"), thief->uid);
             EXPECT_EQ(record(*thief, "made-up-6"), 429);
         },
         [&] {
             const Player newcomer = Join("phone");
             EXPECT_EQ(StatusOf(newcomer.At("UDID/phone/uid").Set(newcomer.uid)), Ok);
             EXPECT_TRUE(
                 Call(newcomer, "player-CreatePlayer", {{"playerType", "playerStart"}, {"udid", "phone"}}).Ok());
             EXPECT_EQ(Read(newcomer.At("UDID/phone/uid")), newcomer.uid);
         }},

        {"match rooms opened without end",
         [&] {
             std::vector<std::string> rooms;
             // The clock moves a second between rooms, so they have an order by age. Of the 20,
             // the two that the limit allows are left, and the newest is one of them.
             for (int room = 0; room < 20; ++room, Clock::Advance(1))
                 rooms.push_back(Call(*thief, "ArenaDummy", {{"gameId", "fruits"}, {"playersCount", "8"}}).body);
             const Value open = Operator().Read("MatchMaker/fruits/games");
             EXPECT_EQ(std::ranges::count_if(rooms, [&](const std::string& room) { return open.Has(room); }), 2);
             EXPECT_TRUE(open.Has(rooms.back()));
         },
         [&] {
             const std::string room = Call(*owner, "ArenaDummy", {{"gameId", "fruits"}, {"playersCount", "2"}}).body;
             const std::string seat = "MatchMaker/fruits/games/" + room + "/users/" + owner->uid;
             EXPECT_EQ(StatusOf(owner->At(seat).Update(Value::Map{{"name", "Ana"}, {"state", "ready"}})), Ok);
             EXPECT_EQ(Read(owner->At(seat + "/state")), "ready");
             // A duel holds a seat in the rooms of both players.
             EXPECT_EQ(Call(*owner, "Arena", {{"gameId", "fruits"}, {"playersCount", "2"}}).body, "pending");
             const std::string duel = Call(*thief, "Arena", {{"gameId", "fruits"}, {"playersCount", "2"}}).body;
             EXPECT_EQ(Read(owner->At("MatchMaker/fruits/games/" + duel + "/users")).Size(), 2);
             // The duel is the owner's second room, which the limit of 2 allows, so the seat taken
             // first is still there.
             EXPECT_EQ(Read(owner->At(seat + "/state")), "ready");
         }},

    };

    // `play` runs after `attack` and so meets the world as the refused attempts left it. The
    // checks do not stop the test, so a failing row is named by its trace and the rows below still
    // run.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.attack();
        row.play();
    }
}

TEST_P(SharedWorldTest, NewAccountsFromOneAddressAreLimitedEachMinuteAndEachDay)
{
    _options.signUpsPerMinute = 3;
    _options.signUpsPerDay = 5;
    Restart();
    int devices = 0;
    // The refusal's text, or "" for a new account.
    const auto signUp = [&] {
        // ErrorOf gives an Error for a success too, with the code Ok, whose text is not wanted. A
        // new device for each attempt leaves the address as what they share.
        const Error error = ErrorOf(Visitor("device" + std::to_string(devices++)).GetAuth().SignInAnonymously());
        return static_cast<int>(error.Code()) == Ok ? std::string() : std::string(error.what());
    };
    // A game on this machine has no address, and one player.
    const bool embedded = GetParam() == Reach::Embedded;
    const std::string inAMinute = embedded ? "" : "Too many new accounts from this address. Try again in a minute.";
    const std::string tomorrow = embedded ? "" : "Too many new accounts from this address today. Try again tomorrow.";
    for (int account = 0; account < 3; ++account)
        EXPECT_EQ(signUp(), "");
    EXPECT_EQ(signUp(), inAMinute);
    Clock::Advance(61);
    EXPECT_EQ(signUp(), "");
    EXPECT_EQ(signUp(), "");
    // Refused by the day, an attempt takes nothing of the minute's.
    EXPECT_EQ(signUp(), tomorrow);
    // Two accounts have been made in this minute, which allows three. Had the refused attempt
    // before this one been counted, the minute would be full and this refusal would speak of a
    // minute instead of tomorrow.
    EXPECT_EQ(signUp(), tomorrow);
    Clock::Advance(61);
    EXPECT_EQ(signUp(), tomorrow);
    Clock::Advance(24 * 3600);
    EXPECT_EQ(signUp(), "");
}

// One host is commonly given a whole IPv6 /64, so it counts as one address.
TEST(AddressForLimits, AnIPv6AddressCountsByItsSlash64)
{
    // An IPv4 address in its IPv6 form counts as the IPv4 address itself; cut to a /64, all such
    // addresses would fall into one. Two addresses that differ after the fourth group count as
    // one, and a different fourth group makes another. No address at all stays empty.
    const struct
    {
        const char* address;
        const char* counted;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"::ffff:203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"", ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(AddressForLimits(row.address), row.counted) << row.address;
}

} // namespace tov::backend

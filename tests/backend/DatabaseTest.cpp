/*
 * Checks what a player's client can expect of the database: values, the shape of the tree,
 * updates, queries, listeners, restarts, lost connections and stored files. The tests are
 * parameterised by how the backend is reached, embedded or otherwise. Players act through clients
 * from Join or Visitor, while Operator() prepares and inspects the same world directly. Client
 * operations return tasks, so a test calls Wait for one answer, or Settle before it compares what
 * the recorders have heard. A check placed ahead of Settle is about what shows at once.
 */
#include "backend/World.h"

#include "core/Clock.h"

#include <cmath>
#include <set>

namespace tov::backend
{

using testing::ElementsAre;

namespace
{

// Keys appear in the order in which the snapshot yields its children, so one string comparison
// checks both contents and order. A snapshot without children gives an empty string, and a key
// that itself holds a space is not set apart from its neighbours.
std::string KeysOf(const Snapshot& snapshot)
{
    std::string keys;
    for (const Snapshot& child : snapshot.Children())
        keys += (keys.empty() ? "" : " ") + child.Key();
    return keys;
}

} // namespace

WORLD_SUITE(DatabaseTest);

TEST_P(DatabaseTest, ValuesComeBackAsWrittenAlsoAfterARestart)
{
    const Value values = Json(R"({"big": 9007199254740993, "low": -9223372036854775807, "real": 0.1, "no": false,
        "yes": true, "empty": "", "digits": "007", "é à": "\u0000\n\"€", "10": {"1": "b", "0": "a"}, "9": 1, "-1": 1})");
    // The surplus slashes are dropped: the value is read back below under plain "all".
    Wait(Join("a").Own("//all//").Set(values));
    Restart();

    const Player player = Visitor("a");
    const Snapshot all = Wait(player.Own("all").Get());
    EXPECT_EQ(all.GetValue().ToJson(), values.ToJson());
    // Keys that are integers come first, in numeric order, so 9 stands before 10. The others
    // follow as text, with the accented key after the ASCII ones.
    EXPECT_EQ(KeysOf(all), "-1 9 10 big digits empty low no real yes é à");
    EXPECT_TRUE(all.Child("10").GetValue().IsMap());
    // Map 10 has the keys 0 and 1 only. It must stay a map although its keys look like list
    // indices.
    EXPECT_FALSE(all.Child("10/2").Exists());
}

TEST_P(DatabaseTest, WritesReshapeTheTreeAndListenersAgree)
{
    const Player player = Join("a");
    Recorder own;
    player.Own().OnValue(own, &Recorder::OnValue);
    // Each step works on the tree that the previous one left, so the rows cannot be reordered. A
    // null below the leaf a/b changes nothing, while a 3 there turns the leaf into a map. Removing
    // the last leaf also removes the parents it leaves empty.
    const struct
    {
        const char* path;
        // JSON to write at the path. A list is stored as a map by index without its empty entries:
        // [5, null, {}, 6.0] becomes 0 and 3, and 6.0 equals 6.
        const char* written;
        // The player's whole record after the step, as compact JSON; "null" means that nothing is
        // left.
        const char* record;
    } steps[] = {
        {"a/b/c", "1", R"({"a":{"b":{"c":1}}})"},
        {"a/b", "2", R"({"a":{"b":2}})"},
        {"a/b/c/d", "null", R"({"a":{"b":2}})"},
        {"a/b/c/d", "3", R"({"a":{"b":{"c":{"d":3}}}})"},
        {"a b", R"([5, null, {}, 6.0])", R"({"a":{"b":{"c":{"d":3}}},"a b":{"0":5,"3":6}})"},
        {"a/b/c/d", "null", R"({"a b":{"0":5,"3":6}})"},
        {"a b", "{}", "null"},
    };
    for (const auto& step : steps)
    {
        Wait(player.Own(step.path).Set(Json(step.written)));
        EXPECT_EQ(Read(player.Own()).ToJson(), step.record) << step.path;
        // The listener sits at the top of the record, so a write at any depth has to reach it as
        // the complete new tree, equal to what a fresh read returns.
        EXPECT_EQ(own.values.back().ToJson(), step.record) << step.path;
    }
}

TEST_P(DatabaseTest, AnUpdateIsAllOrNothing)
{
    const Player player = Join("a");
    Wait(player.Own().Set(Json(R"({"kept": 1, "gone": 2})")));
    // The keys of an update are paths, with or without a leading slash. A null removes its node,
    // and the server timestamp is stored as the clock's time in milliseconds.
    Wait(player.Own().Update(Value::Map{{"/a/b", 1}, {"gone", nullptr}, {"at", ServerTimestamp()}}));
    const Value expected = Json(R"({"kept": 1, "a": {"b": 1}, "at": 1800000000000})");
    EXPECT_EQ(Read(player.Own()), expected);

    // In each of these updates one entry is at fault, and the valid entry beside it, where there
    // is one, must not be stored either. Here the second path is refused to the player, hence 403
    // and not 400.
    EXPECT_EQ(StatusOf(player.Own().Update(Value::Map{{"kept", 5}, {"mini_games/debug", 1}})), 403);
    EXPECT_EQ(StatusOf(player.Own().Update(Value::Map{{"kept", 5}, {"x.y", 1}})), 400);
    // The paths a and a/b overlap, so their outcome would depend on order. In byte order "a!"
    // sorts between them, because '!' comes before '/', so a check that compares only neighbouring
    // keys would miss the overlap.
    EXPECT_EQ(StatusOf(player.Own().Update(Value::Map{{"a", 5}, {"a!", 1}, {"a/b", 1}})), 400);
    // This path names the updated node itself and not a child of it.
    EXPECT_EQ(StatusOf(player.Own().Update(Value::Map{{"/", 5}})), 400);
    EXPECT_EQ(Read(player.Own()), expected);
}

TEST_P(DatabaseTest, BadValuesFailWithoutHarmingTheSession)
{
    const Player player = Join("a");
    Value deep = 1;
    // Wraps the number in 40 maps, one inside the other, which is deeper than a value may be.
    for (int level = 0; level < 40; ++level)
        deep = Value::Map{{"k", deep}};
    // In turn: too deep, not a number, a byte that is not valid UTF-8, a slash within a key, and
    // an empty key. All go through the same client, which still has to complete the write at the
    // end of the test.
    for (const Value& bad : {deep, Value(std::nan("")), Value("\xff"), Json(R"({"a/b": 1})"), Json(R"({"": 1})")})
        EXPECT_EQ(StatusOf(player.Own("x").Set(bad)), 400);
    EXPECT_EQ(StatusOf(player.Own("x").Set(std::string(300'000, 'x'))), 413);
    // A default-made reference belongs to no client, yet it answers through its task with a status
    // like any other failure.
    EXPECT_EQ(StatusOf(Reference().Set(1)), 400);
    // The most that fits, in the characters that grow most on the wire.
    EXPECT_EQ(StatusOf(player.Own("x").Set(std::string(260'000, '\1'))), Ok);
}

TEST_P(DatabaseTest, ConcurrentAddsAllCountAndYieldTheirSum)
{
    const Player first = Join("a");
    const Player second = Join("b");
    // The tasks are collected without waiting, so the adds of both players are under way together
    // and compete for one number.
    std::vector<Task<int>> adds;
    for (int round = 0; round < 300; ++round)
        for (const Player* player : {&first, &second})
            adds.push_back(player->At("Communauté/real_donations/abeilles").Add(1));
    std::set<int> sums;
    for (const Task<int>& add : adds)
        sums.insert(Wait(add));
    // Each add yields the sum right after itself. With 2 x 300 adds of 1, 600 different sums whose
    // highest is 600 mean that no add was lost and no two saw the same state.
    EXPECT_EQ(sums.size(), 600);
    EXPECT_EQ(*sums.rbegin(), 600);

    // Add works on 32-bit integers: "text" is no number, 3000000000 is already out of range, and
    // 2147483647 would leave it by adding 1.
    Wait(first.Own().Set(Json(R"({"text": "x", "wide": 3000000000, "top": 2147483647})")));
    for (const char* path : {"text", "wide", "top"})
        EXPECT_EQ(StatusOf(first.Own(path).Add(1)), 400) << path;
}

TEST_P(DatabaseTest, PushKeysSortByTime)
{
    const Player player = Join("a");
    std::vector<std::string> keys;
    // Steps in seconds: none, a millisecond, back by five seconds, and far ahead. Keys have to go
    // on rising even while the clock stands still or runs backwards.
    for (const double step : {0.0, 0.0, 0.001, 0.0, -5.0, 100.0, 1e7})
        for (int repeat = 0; repeat < 70; ++repeat)
        {
            // Only the first key of a round moves the clock, so 70 keys share each instant and the
            // time alone cannot order them.
            Clock::Advance(repeat == 0 ? step : 0);
            keys.push_back(player.Own().Push().Key());
        }
    // Looks for two neighbours of which the first does not sort strictly before the second. That
    // catches equal keys as well as falling ones.
    EXPECT_EQ(std::ranges::adjacent_find(keys, std::not_fn(KeyOrder())), keys.end());
}

// A leaderboard is answered from its index, and any other node by reading it.
TEST_P(DatabaseTest, QueriesOrderByAChildThenByKey)
{
    const Player player = Join("a");
    // The scores cover a missing one, a negative, three equal ones, a fraction and a text. Missing
    // sorts first, then numbers by value, then text; equal scores fall back to key order, which
    // gives 9, 10, b.
    const Value rows = Json(R"({"none": {"name": "x"}, "neg": {"score": -3}, "10": {"score": 5}, "9": {"score": 5},
        "b": {"score": 5}, "half": {"score": 5.5}, "top": {"score": 100}, "text": {"score": "1"}, "old": {"score": 7}})");
    for (const std::string path :
         {"Communauté/Leaderboard/fruits", "Communauté/Leaderboard/Donations/global", "Challenges/x"})
    {
        SCOPED_TRACE(path);
        Operator().Write(path, rows);
        // These writes come after the rows are in place, so an index must follow them: old
        // disappears, and late moves from the far end at 1000 to its place at 0.
        Operator().Write(path + "/old", Value());
        Operator().Write(path + "/late/score", 1000);
        Operator().Write(path + "/late/score", 0);
        const Query query = player.At(path).OrderBy("score");
        EXPECT_EQ(KeysOf(Wait(query.Get())), "none neg late 9 10 b half top text");
        EXPECT_EQ(KeysOf(Wait(query.First(2).Get())), "none neg");
        // The range is cut before the limit is applied. Up to and including 5 there are none, neg,
        // late, 9, 10 and b, of which the last two remain.
        EXPECT_EQ(KeysOf(Wait(query.EndAt(5).Last(2).Get())), "10 b");
        // A limit of 5.0 matches the integer 5, so all three rows with that score are included.
        EXPECT_EQ(KeysOf(Wait(query.StartAt(5.0).First(4).Get())), "9 10 b half");
        // Nothing lies from 6 to 99: the neighbours are 5.5 and 100, and old with its 7 has been
        // removed.
        EXPECT_EQ(KeysOf(Wait(query.StartAt(6).EndAt(99).Get())), "");
        EXPECT_EQ(Wait(query.StartAt(6).First(1).Get()).GetValue(), Json(R"({"top": {"score": 100}})"));
    }
    // Writing an ancestor replaces both boards at once. The fruits board must then hold only the
    // new row, and the global one must be empty, with nothing left over from the rows above.
    Operator().Write("Communauté", Json(R"({"Leaderboard": {"fruits": {"only": {"score": 1}}}})"));
    EXPECT_EQ(KeysOf(Wait(player.At("Communauté/Leaderboard/fruits").OrderBy("score").Get())), "only");
    EXPECT_EQ(KeysOf(Wait(player.At("Communauté/Leaderboard/Donations/global").OrderBy("score").Get())), "");
}

TEST_P(DatabaseTest, ChildListeners)
{
    const Player player = Join("a");
    // Children that exist when a listener is attached are reported as added, in key order: 2
    // before 10.
    Operator().Write("Challenges/list", Json(R"({"2": {"x": {"y": 1}}, "10": 1})"));
    Recorder added;
    Recorder changed;
    Recorder removed;
    player.At("Challenges/list").OnChildAdded(added, &Recorder::OnChild);
    player.At("Challenges/list").OnChildChanged(changed, &Recorder::OnChild);
    player.At("Challenges/list").OnChildRemoved(removed, &Recorder::OnChild);
    // Lets the first reports arrive before anything changes; otherwise the listeners could start
    // from a later state.
    Settle();
    Operator().Write("Challenges/list/2/x/y", 2);
    // Repeats the stored value, which must not count as a change.
    Operator().Write("Challenges/list/2/x/y", 2);
    // This sibling's name merely begins with "list", so it is no child of the node listened to.
    Operator().Write("Challenges/listing", 2);
    // One write to the parent drops 2, leaves 10 as it was and brings a. The removal reports the
    // last value of 2, and 10 is reported nowhere.
    Operator().Write("Challenges", Json(R"({"list": {"10": 1, "a": 3}})"));
    Settle();
    EXPECT_THAT(added.values, ElementsAre(R"(2={"x":{"y":1}})", "10=1", "a=3"));
    EXPECT_THAT(changed.values, ElementsAre(R"(2={"x":{"y":2}})"));
    EXPECT_THAT(removed.values, ElementsAre(R"(2={"x":{"y":2}})"));
}

TEST_P(DatabaseTest, ListenersEndWithTheirHandleTheirOwnerOrTheLifeTheyWereGiven)
{
    const Player player = Join("a");
    int calls = 0;
    Recorder stays;
    // Declared ahead of the callback, which refers to it in order to remove itself while it is
    // being called.
    Listener once;
    once = player.Own("n").OnValue(stays, [&](const Snapshot&) {
        ++calls;
        once.Remove();
        throw std::runtime_error("a listener's own fault");
    });
    auto goes = std::make_unique<Recorder>();
    player.Own("n").OnValue(*goes, [&](const Snapshot&) { ++calls; });
    player.Own("n").OnValue(stays, &Recorder::OnValue);
    Recorder outlives;
    auto enabled = std::make_unique<Tracked>();
    // Here the listener is tied to the life of enabled and not to the recorder it reports to, so
    // it ends while the recorder lives on.
    player.Own("n").OnValue(enabled->Life(), outlives, &Recorder::OnValue);
    Settle();
    goes.reset();
    enabled.reset();
    Wait(player.Own("n").Set(1));
    // One call each from the listener that removed itself and from the one whose owner is gone.
    // Neither hears the write of 1.
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(stays.values, ElementsAre(Value(), 1));
    EXPECT_THAT(outlives.values, ElementsAre(Value()));
    // The exception stays with its own listener: the others were still served, as the lists above
    // show.
    test::ExpectError("a listener's own fault");
}

TEST_P(DatabaseTest, TheClockOffsetCanBeListenedTo)
{
    Recorder offset;
    Visitor("a").client.GetDatabase().At(".meta/clockOffset").OnValue(offset, &Recorder::OnValue);
    Settle();
    // The clock stands the same for client and server in the test, so the offset is 0.
    EXPECT_THAT(offset.values, ElementsAre(0));
}

TEST_P(DatabaseTest, OperationsKeepTheirOrderAndTheirIdentity)
{
    const Player player = Join("a");
    std::vector<std::string> answers;
    // Logs a task's name when it settles, so the log shows the order of the answers. The
    // parameters are taken by value because a coroutine keeps those in its own frame, beyond the
    // call that started it.
    const auto note = [](auto task, std::string name, std::vector<std::string>* log) -> Task<> {
        log->push_back(name + (co_await task.Settled() ? "" : " refused"));
    };
    note(player.Own("level").Set(7), "write", &answers);
    // Deletes the player's record between the write and the read, so a read that overtook the call
    // would still find level 7.
    note(player.client.GetFunctions().Call("player-DeletePlayer", {{"uid", player.uid}, {"dataBasePath", "QVY_prod"}}),
         "call", &answers);
    const Task<Snapshot> read = player.Own("level").Get();
    note(read, "read", &answers);
    // Issued before the sign-out, so it goes out as the player and succeeds even though its answer
    // comes later. The late write has no player behind it and is refused.
    note(player.Own("last").Set(1), "last write", &answers);
    player.GetAuth().SignOut();
    Wait(note(player.Own("late").Set(1), "late write", &answers));

    EXPECT_THAT(answers, ElementsAre("write", "call", "read", "last write", "late write refused"));
    EXPECT_FALSE(read.Result().Exists());
    // The deletion removed level, and only the write that followed it is left.
    EXPECT_EQ(Operator().Read("Players/" + player.uid), Json(R"({"last": 1})"));
}

TEST_P(DatabaseTest, OwnWritesShowAtOnceAndAreRolledBackWhenRefused)
{
    const Player player = Join("a");
    Recorder seeds;
    player.Own("seeds/count").OnValue(seeds, &Recorder::OnValue);
    Settle();
    // Each write builds on what the listener has just shown, with no wait between them. If own
    // writes showed only after the answer, all three would store 5.
    for (int gain = 0; gain < 3; ++gain)
        player.Own("seeds/count").Set(seeds.values.back().AsInt() + 5);
    player.Own("seeds/count").Add(1);
    EXPECT_THAT(seeds.values, ElementsAre(Value(), 5, 10, 15, 16));
    Settle();
    // The server's confirmations repeat values that are already shown, so they must add no further
    // calls.
    EXPECT_EQ(seeds.values.size(), 5);

    Operator().FailWrites("Players/" + player.uid + "/seeds");
    // The write goes through the parent, yet the listener further down shows 99 at once. When the
    // 503 arrives, it returns to 16, the last accepted value.
    const Task<> refused = player.Own().Update(Value::Map{{"seeds/count", 99}});
    EXPECT_EQ(seeds.values.back(), 99);
    EXPECT_EQ(StatusOf(refused), 503);
    EXPECT_EQ(seeds.values.back(), 16);
}

TEST_P(DatabaseTest, EveryCommittedValueReachesEveryListenerUnmerged)
{
    const Player first = Join("a");
    const Player second = Join("b");
    const Arguments game = {{"gameId", "fruits"}, {"playersCount", "2"}};
    Call(first, "Arena", game);
    // The first player is already waiting, so the second one's call answers with the id of their
    // shared room, where the second may listen to the first one's state.
    const std::string state =
        "MatchMaker/fruits/games/" + Call(second, "Arena", game).body + "/users/" + first.uid + "/state";
    Recorder heard;
    second.At(state).OnValue(heard, &Recorder::OnValue);
    Settle();

    std::vector<Value> expected = {Value()};
    for (int round = 0; round < 400; ++round)
    {
        // The two states alternate, so each write is a real change, and 401 values are expected
        // with the initial null. A transport that sent only the latest state would fall short.
        expected.push_back(round % 2 ? "playing" : "ready");
        first.At(state).Set(expected.back());
    }
    Settle();
    EXPECT_EQ(heard.values, expected);
}

TEST_P(DatabaseTest, OfflineOperationsWaitAndListenersCatchUp)
{
    const Player player = Join("a");
    Recorder count;
    Recorder news;
    player.Own("count").OnValue(count, &Recorder::OnValue);
    player.At("Data/news").OnValue(news, &Recorder::OnValue);
    Settle();

    // Not waited for, so the connection drops right behind it. Whether or not its answer got
    // through, it must count once, and the sum below has to be 2.
    player.Own("count").Add(1);
    SetOnline(false);
    const Task<int> sum = player.Own("count").Add(1);
    Operator().Write("Data/news", "hello");
    // A ping or a function call fails at once while offline, but a database write is kept until
    // the connection returns.
    EXPECT_FALSE(Wait(player.client.Ping()).Reached());
    EXPECT_FALSE(Call(player, "CheckPseudo", {{"pseudo", "Ana"}}).Reached());
    EXPECT_FALSE(sum.IsDone());

    // Long enough for the token that the write was issued under to expire.
    Clock::Advance(7200);
    SetOnline(true);
    EXPECT_EQ(Wait(sum), 2);
    Settle();
    EXPECT_TRUE(Wait(player.client.Ping()).Ok());
    // Both adds show as they are issued, and coming back online repeats neither.
    EXPECT_THAT(count.values, ElementsAre(Value(), 1, 2));
    EXPECT_THAT(news.values, ElementsAre(Value(), "hello"));
}

TEST_P(DatabaseTest, AWriteSentAgainGetsItsFirstAnswer)
{
    const Player player = Join("a");
    const auto token = std::make_shared<const std::string>(Wait(player.GetAuth().IdToken()));
    // The transport takes the full path, including the leading key that Operator() paths do
    // without.
    const Path own = Path::Parse("QVY_prod/Players/" + player.uid);
    // The second round opens a new connection under the same client name and sends the same ids
    // again, as a client does that never received its answers.
    for (const bool again : {false, true})
    {
        const auto transport = OpenTransport({"same-client", "a"});
        Arrivals arrivals(*transport);
        // The connection has to be reported first, because each message names its session.
        const int64_t session = arrivals.Next<arrival::Connected>().session;
        const auto add = [&](int64_t id, const char* key) {
            transport->Send(session,
                            {.operation = Operation::Add, .id = id, .token = token, .path = own / key, .amount = 5});
            return arrivals.Next<arrival::Replied>().reply;
        };
        // Only the first round refuses the write. When sent again it could succeed, so getting an
        // error then shows that the earlier answer is repeated and not worked out anew.
        if (!again)
            Operator().FailWrites("Players/" + player.uid + "/refused");
        EXPECT_EQ(add(1, "count").value, 5);
        EXPECT_TRUE(add(2, "refused").error);
        EXPECT_EQ(add(3, "count").value, 10);
        Operator().ClearFailures();
    }
    // 5 + 5 from the first round; the second one added nothing.
    EXPECT_EQ(Read(player.Own()), Json(R"({"count": 10})"));
}

TEST_P(DatabaseTest, ClosingAClientDeliversItsLastWrites)
{
    const Player player = Join("a");
    // Kept apart from the player, whose client is destroyed before the id is used.
    const std::string uid = player.uid;
    for (int write = 0; write < 600; ++write)
        player.Own("count").Add(1);
    // Destroys the clients while adds may still be unsent. Closing has to deliver all 600, since
    // no task was waited for.
    _clients.clear();
    EXPECT_EQ(Operator().Read("Players/" + uid + "/count"), 600);
}

TEST_P(DatabaseTest, NewGameDataSparesPlayersAndTheCommunity)
{
    _gameData.EditAt("Communauté/GiftCodes/OLD/Amount") = 10;
    _gameData.Set("Certificats", Json(R"({"c": {"don": "1"}})"));
    Restart();
    // Changes a community value and a player after the game data was loaded, so the next restart
    // must tell the world's own values from the shipped ones.
    Operator().Write("Communauté/GiftCodes/OLD/Amount", 3);
    Operator().Write("Players/p/level", 4);

    _gameData.EditAt("Communauté/GiftCodes/NEW/Amount") = 20;
    _gameData.Set("Data", Json(R"({"fresh": 1})"));
    _gameData.Erase("Certificats");
    Restart();
    // OLD keeps the 3 from the running world although the game data still says 10, and NEW is
    // added beside it. Data is replaced as a whole, and Certificats goes because the game data no
    // longer has it.
    EXPECT_EQ(Operator().Read("Communauté/GiftCodes"), Json(R"({"OLD": {"Amount": 3}, "NEW": {"Amount": 20}})"));
    EXPECT_EQ(Operator().Read("Players/p/level"), 4);
    EXPECT_EQ(Operator().Read("Data"), Json(R"({"fresh": 1})"));
    EXPECT_EQ(Operator().Read("Certificats"), Value());

    // Game data may not bring players of its own, so the start itself fails.
    _gameData.EditAt("Players/p/level") = 1;
    EXPECT_THROW(Restart(), Error);
}

TEST_P(DatabaseTest, StoredFilesStayInTheirFolder)
{
    // The length is given explicitly, because the zero byte would otherwise end the string after
    // four bytes.
    const std::string bytes("\x89PNG\0\xff", 6);
    WriteFileAtomically(_options.files / "logos/forêt 1.png", bytes);
    // This folder's name begins with "files", so comparing only the start of a path as text could
    // take it for the served folder.
    WriteFileAtomically(_folder.Path() / "files-private/secret", "secret");
    // The link lies inside the folder but leads to a file outside it, so looking at the requested
    // name alone is not enough.
    std::filesystem::create_symlink(_options.gameData, _options.files / "link");
    Files& files = Visitor("a").client.GetFiles();

    EXPECT_EQ(Wait(files.Bytes("logos/forêt 1.png")), bytes);
    const std::string address = Wait(files.Address("/logos/forêt 1.png"));
    // An embedded backend hands out a path on disk, and otherwise the address has to be fetched.
    if (GetParam() == Reach::Embedded)
        EXPECT_EQ(ReadFile(address), bytes);
    else
        EXPECT_EQ(Browse(address).body, bytes);

    // Folders, an empty name, ways out of the folder and an absolute path get the same 404 as a
    // missing file, so the answer does not tell whether something exists there.
    for (const std::string path : {"missing", "logos", "", "../data.json", "../files-private/secret", "link",
                                   "logos/../../world/world.db", _options.gameData.c_str()})
    {
        EXPECT_EQ(StatusOf(files.Bytes(path)), 404) << path;
        EXPECT_EQ(StatusOf(files.Address(path)), 404) << path;
    }
}

} // namespace tov::backend

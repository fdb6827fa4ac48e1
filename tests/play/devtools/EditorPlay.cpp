/*
 * Drives the player editor through its screens: an account signs in, a player's record is opened
 * by its ID, and values in its rows are changed. The fixture stores one player, registers two
 * accounts and gives one of them the right to edit, all before the launch. The tests then type and
 * tap through the fixture's helpers and compare what the rows show with what the backend holds.
 */
#include "play/Playthrough.h"

#include "engine/Engine.h"

namespace tov
{
namespace
{
class Editor : public Playthrough
{
protected:
    Editor()
    {
        PreparePlayer({{"a_flag", true}, {"a_word", "abc"}, {"a_tree/branch/leaf", 1}, {"stars/count", 12}});
        _id = PlayerId();
        for (const char* email : {"ana@example.org", "bob@example.org"})
        {
            backend::Client client(_options.embedded, backend::Device{"office"});
            const auto signUp = client.GetAuth().SignUp(email, "correct horse");
            // Nothing else here pumps this short-lived client, so the wait has to do it.
            while (!signUp.IsDone())
                client.Pump();
        }
        // The second account stays valid but without the right, so a test can tell a refused
        // account from a wrong password.
        Server().GrantEditor("ana@example.org");
        _options.firstScene = scenes::Editor;
        Launch();
    }

    void SignIn(const char* email, const char* password = "correct horse")
    {
        TypeInto("SignIn/Email", email);
        TypeInto("SignIn/Password", password);
        Tap("SignIn/Submit");
        Wait(0.5);
    }

    void LookUp(const std::string& id)
    {
        TypeInto("Selection/PlayerId", id);
        Tap("Selection/Open");
        Wait(0.2);
    }

    void Enter(const std::string& row, const char* input)
    {
        TypeInto("Rows/" + row + "/Input", input);
        Tap("Rows/" + row + "/Save");
        Step(3);
    }

    std::string _id;
};

TEST_F(Editor, OnlyAnEditorGetsIn)
{
    Wait(0.5);
    Screenshot("devtools/sign-in");
    test::ExpectError("The editor's sign-in failed");
    const std::tuple<const char*, const char*, const char*> refusals[] = {
        {"  ", "x", "Please enter your e-mail address."},
        {"ana", "x", "That doesn't look like an e-mail address."},
        {" ana@example.org ", "wrong", "That didn't work. Please try again."},
        {"bob@example.org", "correct horse", "This account may not edit players."}};
    for (const auto& [email, password, feedback] : refusals)
    {
        SignIn(email, password);
        EXPECT_EQ(TextOf("Feedback/Message"), feedback);
        Tap("Feedback/Close");
        EXPECT_FALSE(IsShown("Selection"));
    }

    SignIn("ana@example.org");
    // An unknown ID, a bare slash and a path into a real record must all count as not found. The
    // last one does lead to data, but not to a player.
    for (const std::string& id : {std::string("nobody"), std::string("/"), _id + "/stars"})
    {
        LookUp(id);
        EXPECT_EQ(TextOf("Selection/NotFound"), "Player not found, please enter a correct player ID");
    }
    Screenshot("devtools/not-found");
    Tap("Editor/Back");
    EXPECT_TRUE(IsShown("SignIn"));

    // The device's own player is still signed in.
    _options.firstScene = scenes::Start;
    Restart();
    EXPECT_EQ(Backend().GetAuth().CurrentUser()->id, _id);
}

TEST_F(Editor, AValueIsReplacedOnlyByOneOfItsKind)
{
    SignIn("ana@example.org");
    LookUp(_id);
    Tap("Rows/a_tree/Toggle");
    Tap("Rows/branch/Toggle");
    Enter("leaf", "15");
    Enter("a_flag", "FALSE");
    Screenshot("devtools/record");
    EXPECT_EQ(TextOf("Rows/leaf/Value"), "15");

    test::ExpectError("is not the same as the original one");
    test::ExpectError("does not fit 32 bits");
    Enter("leaf", "-3");
    // One more than the largest signed 32-bit number, 2147483647.
    Enter("leaf", "2147483648");
    Enter("a_word", "123");
    test::ExpectError("The operator has made");
    // The next input, 16, is a number like the 15 before it, so here the failed write is what must
    // keep the row at 15.
    Server().FailWrites("Players/" + _id);
    Enter("leaf", "16");
    EXPECT_EQ(TextOf("Rows/leaf/Value"), "15");
    const Value record = Read("Players/" + _id);
    EXPECT_EQ(record.At("a_tree/branch/leaf"), 15);
    EXPECT_EQ(record["a_flag"], false);
    EXPECT_EQ(record["a_word"], "abc");

    Tap("Rows/a_tree/Toggle");
    EXPECT_FALSE(Find("Rows/leaf"));
    Server().SetOnline(false);
    // Offline, the first tap opens the tree and the second closes it again. Whatever arrives once
    // the connection is back must not bring the rows into a closed tree.
    Tap("Rows/a_tree/Toggle");
    Tap("Rows/a_tree/Toggle");
    Server().SetOnline(true);
    Wait(1);
    EXPECT_FALSE(Find("Rows/branch"));
}

TEST_F(Editor, ThePlayersRunningGameHearsOfAChange)
{
    backend::Client game(_options.embedded, backend::Device{"device", _options.dataFolder / "sign-in.json"});
    Tracked listening;
    // The second client stands for the running game. It is pumped at the start of a frame, so its
    // listener can fire while the test steps the editor.
    Engine::Get().FrameBegan.Add(listening, [&game] { game.Pump(); });
    Value tickets;
    game.GetDatabase()
        .At("QVY_prod/Players/" + _id + "/stars/count")
        .OnValue(listening, [&](const backend::Snapshot& count) { tickets = count.GetValue(); });
    SignIn("ana@example.org");
    LookUp(_id);
    Tap("Rows/stars/Toggle");
    // The stored count has arrived before the edit, so a later 40 can only come from the save.
    EXPECT_EQ(tickets, 12);
    Enter("count", "40");
    EXPECT_EQ(tickets, 40);
}
} // namespace
} // namespace tov

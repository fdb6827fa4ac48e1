/*
 * Follows accounts through their life: a new anonymous player, sign-up and sign-in by mail or
 * Google, sign-out, a taken address and deletion. The tests act through the pages and then compare
 * what the game shows with the player's record on the server, the record kept for the device and
 * the count of analytics events. A second data folder plays the part of a second device, while the
 * server stays the same. Options for the platform and the backend are set before the launch that
 * uses them.
 */
#include "play/app/Accounts.h"

#include "backend/service/Service.h"
#include "backend/service/accounts/Account.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/controls/TextField.h"
#include "game/app/account/Auth_Manager.h"
#include "game/services/Audio_Manager.h"
#include "issuer/LocalIssuer.h"
#include "platform/Preferences.h"

#include <set>

namespace tov
{
namespace
{
// The sign-ins that the server keeps for an account, by the ids of their refresh tokens.
std::set<std::string> SignInsOf(backend::EmbeddedBackend& server, const std::string& uid)
{
    // The ids are copied out within the transaction, so the set can be used after it ends. An
    // unknown account gives an empty set.
    std::set<std::string> ids;
    server.GetService().Operate([&](backend::Transaction& world) {
        if (const auto account = backend::Account::Find(world, uid))
        {
            for (const auto& [id, token] : account->refreshTokens.Children())
                ids.insert(id);
        }
    });
    return ids;
}
} // namespace

TEST_F(Accounts, ANewcomerAcceptsTheTermsAndComesBackToTheSameIsland)
{
    Launch();
    WaitFor("MainPage/Consent");
    EXPECT_TRUE(Audio_Manager::Instance()->_source->IsPlaying());
    EXPECT_FALSE(IsShown("MainPage/NewGame"));
    Tap("Consent/Terms");
    // The single tap on the terms has to open two pages.
    EXPECT_EQ(_openedAddresses.size(), 2u);
    Screenshot("app/terms");
    Tap("Consent/Accept");
    Wait(0.5);
    // Earlier taps have already played this sound, so just the increase by one is checked.
    const int taps = TimesPlayed("GeneralUITap");
    Tap("MainPage/Language");
    EXPECT_EQ(TimesPlayed("GeneralUITap"), taps + 1);
    Tap("Language/Option1");
    Wait(0.5);
    EXPECT_EQ(TextOf("MainPage/NewGame"), "Nouvelle partie");
    Screenshot("app/main-french");
    Tap("MainPage/Language");
    Tap("Language/Option0");
    Wait(0.5);
    EXPECT_EQ(TextOf("MainPage/NewGame"), "New game");
    Screenshot("app/main");
    Tap("MainPage/NewGame");
    WaitFor("Loading/Logo");
    Screenshot("app/loading");
    WaitForIsland();

    const std::string id = PlayerId();
    EXPECT_EQ(TextOf("PlayerId"), id);
    // While a player is anonymous the device record holds their id. After a sign-up or a deletion
    // the tests below expect it to be null.
    EXPECT_EQ(DeviceRecord(), id);
    EXPECT_TRUE(ReadPlayer("CurrentDate").IsInteger());
    EXPECT_EQ(ReadPlayer("ftue/ImpactFullLevel_InitialStart"), true);
    EXPECT_EQ(Audio::Get().TimesPlayed("music/island"), 1);
    EXPECT_GT(test::CountLogged("[INIT]"), 0);
    Restart();
    EXPECT_EQ(PlayerId(), id);
}

TEST_F(Accounts, ADeviceThatLostItsSignInGetsItsIslandBackUnderANewId)
{
    StartOnIsland({{"seeds/count", 321}});
    const std::string oldId = PlayerId();
    Quit();
    // Without the stored sign-in the game cannot come back as the same player, so it signs in
    // under a new id. The 321 seeds then show that the old island moved to that id, and the log
    // shows that the old anonymous account was deleted once.
    std::filesystem::remove(_options.dataFolder / "sign-in.json");
    Restart();
    EXPECT_NE(PlayerId(), oldId);
    EXPECT_EQ(DeviceRecord(), PlayerId());
    EXPECT_EQ(ReadPlayer("seeds/count"), 321);
    EXPECT_EQ(test::CountLogged("Delete old anonymous success"), 1);
}

TEST_F(Accounts, ANewGameThatFailsCanBeTriedAgain)
{
    Launch();
    Tap("Consent/Accept");
    Wait(0.5);
    // The server goes away after the consent, so that the new game is the step that fails.
    Server().SetOnline(false);
    test::ExpectError("Anonymous sign-in encountered an error");
    Tap("MainPage/NewGame");
    DismissFeedback(feedback::TryAgain);
    // A failed attempt must not be counted as a sign-up.
    EXPECT_EQ(CountAnalytics("AccountSignUp"), 0);
    Server().SetOnline(true);
    Tap("MainPage/NewGame", 20);
    WaitForIsland();
}

TEST_F(Accounts, AnAnonymousPlayerSignsUpSignsOutAndSignsInAgain)
{
    StartOnIsland();
    const std::string id = PlayerId();
    // Taken before the sign-up, this set is the measure for the rest: the sign-up must add exactly
    // one id, and signing out must leave exactly this set again.
    const std::set<std::string> anonymous = SignInsOf(Server(), id);
    OpenSettings();
    Tap("Settings/SignInBlock/SignIn");
    Wait(0.3);
    Screenshot("app/sign-up");
    Tap("SignUp/Mail");
    TypeInto("SignUpWithMail/Email", Email);
    // Leaving the field with Tab is enough to have this password refused as too weak, before
    // anything is submitted.
    TypeInto("SignUpWithMail/Password", "123456");
    PressKey(Key::Tab);
    DismissFeedback(feedback::PasswordTooWeak);
    // The confirmation differs from the password, and Enter submits the form, so the mismatch is
    // what gets reported.
    TypeInto("SignUpWithMail/Confirmation", "654321");
    PressKey(Key::Enter);
    DismissFeedback(feedback::PasswordMismatch);
    TypeInto("SignUpWithMail/Password", Password);
    TypeInto("SignUpWithMail/Confirmation", Password);
    Wait(0.2);
    // With a good password typed twice alike, the submit button grows beyond its normal size.
    EXPECT_GT(Find("SignUpWithMail/Submit")->Scale().x, 1);
    Screenshot("app/sign-up-mail");
    Tap("SignUpWithMail/Submit");
    WaitUntilGone("AuthPanel");
    Wait(0.5);
    EXPECT_EQ(PlayerId(), id);
    // The id stays the same through the sign-up, but the device record no longer names the player.
    EXPECT_TRUE(DeviceRecord().IsNull());

    // The sign-up is a sign-in of its own, which signing out ends, while the anonymous one that it followed stays.
    EXPECT_EQ(SignInsOf(Server(), id).size(), anonymous.size() + 1);
    SignOutFromSettings();
    // The server may drop the sign-in a little after the game shows the sign-in page, so this
    // waits instead of checking once.
    WaitUntil([&] { return SignInsOf(Server(), id) == anonymous; }, "the sign-in ends on the server too");
    EXPECT_TRUE(Audio_Manager::Instance()->_source->IsPlaying());
    EXPECT_EQ(TextOf("SignIn/Email/Text"), Email);
    Wait(0.3);
    Screenshot("app/sign-in");
    Tap("SignIn/Forgot");
    ExpectFeedback(feedback::ResetSent);
    Wait(0.3);
    Screenshot("app/feedback");
    Tap("AccountFeedback/Feedback");

    // A wrong password is the player's slip: a warning at most on the terminal.
    for (const char* password : {"not-this-one", Password})
    {
        TypeInto("SignIn/Email", Email);
        TypeInto("SignIn/Password", password);
        PressKey(Key::Enter);
        // The view makes this a comparison of the characters and not of two pointers. Just the
        // wrong password brings up a message to dismiss; the right one leads to the island.
        if (password != std::string_view(Password))
            DismissFeedback(feedback::TryAgain);
    }
    WaitForIsland();
    EXPECT_EQ(PlayerId(), id);
    EXPECT_EQ(test::CountLogged("E-mail sign-in was refused"), 1);
}

// Sets up two players on one server, each with a data folder of its own, where the second signs up
// with the address of the first. The seeds, 777 for the owner and 5 for the other, tell the two
// islands apart. The tests go on from the open question.
class TakenAddress : public Accounts
{
protected:
    // Leaves a second, anonymous player at the question, and yields the id of the address's owner.
    std::string AskForATakenAddress()
    {
        StartOnIsland({{"seeds/count", 777}});
        const std::string owner = PlayerId();
        SignUpFromSettings();
        Quit();
        _options.dataFolder = _folder.Path() / "second";
        StartOnIsland({{"seeds/count", 5}});
        // Has to come before the second sign-up, which logs this error when the address turns out
        // to be taken.
        test::ExpectError("already in use");
        SignUpFromSettings();
        WaitFor("YesNo/Message");
        return owner;
    }
};

TEST_F(TakenAddress, YesGivesUpTheAnonymousIsland)
{
    AskForATakenAddress();
    // The path is noted while the anonymous player still exists, since the record under it must be
    // gone after the answer.
    const std::string anonymous = PlayerPath();
    Screenshot("app/yes-no");
    Tap("YesNo/Yes");
    WaitFor("AuthPanel/SignIn");
    EXPECT_TRUE(Read(anonymous).IsNull());
    EXPECT_TRUE(DeviceRecord().IsNull());
}

TEST_F(TakenAddress, NoLeadsToTheOtherAccountWithoutMixingTheTwo)
{
    const std::string owner = AskForATakenAddress();
    Tap("YesNo/No");
    TypeInto("SignIn/Email", Email);
    TypeInto("SignIn/Password", Password);
    Tap("SignIn/Submit");
    // The anonymous player's island was loaded before this sign-in, so the return to the start
    // scene is awaited first. Otherwise the wait for the island could be met by the old one.
    WaitUntil([] { return World::Get().SceneName() == scenes::Start; }, "the game starts over");
    WaitForIsland();
    EXPECT_EQ(TextOf("PlayerId"), owner);
    // The owner's own 777 remain: neither the 5 of the anonymous player nor a sum of 782.
    EXPECT_EQ(ReadPlayer("seeds/count"), 777);
}

// A device that came back by the silent road after a reinstall never stored the consent, and its player can still
// reach Google from the sign-in page.
TEST_F(Accounts, NoToATakenGoogleAddressOpensTheSignInPageOnADeviceWithoutConsent)
{
    test::LocalIssuer issuer;
    // The game and the backend are both pointed at the same local issuer, and this happens before
    // the first launch so that both use it from the start.
    _options.platform.google = issuer.Settings();
    _options.platform.launcher = issuer.Browser();
    _backendOptions.google = {test::LocalIssuer::ClientId, issuer.Address(), issuer.KeysUrl()};
    StartOnIsland();
    // This first player takes the Google address that the second device will ask for.
    SignUpFromSettings();
    Quit();

    _options.dataFolder = _folder.Path() / "second";
    PreparePlayer();
    // The second device has a prepared player, but loses its sign-in and then its stored consent,
    // so it reaches the island without ever having accepted the terms on this device.
    std::filesystem::remove(_options.dataFolder / "sign-in.json");
    platform::Preferences(_options.dataFolder / "preferences.json").Remove("CGU_Langue");
    Launch();
    WaitForIsland();
    OpenSettings();
    // Without a stored consent this leads to the main page, where the terms come before the
    // sign-in page can be opened.
    Tap("Settings/SignInBlock/SignIn");
    Tap("Consent/Accept");
    Tap("MainPage/OpenSignIn");
    test::ExpectError("already in use");
    Tap("SignIn/Google");
    WaitFor("YesNo/Message");
    Tap("YesNo/No");
    WaitFor("AuthPanel/SignIn");
    // Accepting the terms once must be enough: the answer No goes to the sign-in page and not back
    // to the consent.
    EXPECT_FALSE(IsShown("MainPage/Consent"));
    Screenshot("app/taken-google-address");
}

TEST_F(Accounts, GoogleSignsInAfterARefusalAndAgainAfterSignOut)
{
    test::LocalIssuer issuer;
    _options.platform.google = issuer.Settings();
    _options.platform.launcher = issuer.Browser();
    _backendOptions.google = {test::LocalIssuer::ClientId, issuer.Address(), issuer.KeysUrl()};
    // A newcomer is offered the intro clip, which is not what this is about.
    Write("Data/1_7_3/Prod/Jsons/startVideoURL/active", false);
    Launch();
    Tap("Consent/Accept");
    Tap("MainPage/OpenSignUp");
    // The first visitor refuses at the issuer, so the sign-up fails. The default visitor set
    // afterwards agrees, and the same button then works.
    issuer.SetVisitor({.consents = false});
    Tap("SignUp/Google");
    DismissFeedback(feedback::GoogleFailed);

    issuer.SetVisitor({});
    Tap("SignUp/Google");
    WaitForIsland();
    // A new account is asked for a name first.
    WaitFor("CharacterSelection/Validate", 5);
    TypeInto("CharacterSelection/Name", "Robin");
    Tap("CharacterSelection/Validate");
    WaitUntilGone("CharacterSelection/Panel");
    const std::string id = PlayerId();
    // The refused attempt does not count, so two taps on the button give one sign-up.
    EXPECT_EQ(CountAnalytics("AccountSignUp"), 1);
    SignOutFromSettings();
    Tap("SignIn/Google");
    WaitForIsland();
    // The second Google sign-in finds the account made by the first and does not create another.
    EXPECT_EQ(PlayerId(), id);
    Quit();
}

// No Google settings are given here, and the button must then be missing from both the sign-up and
// the sign-in page.
TEST_F(Accounts, GoogleIsOfferedOnlyWhenTheGameCanSignInWithIt)
{
    Launch();
    Tap("Consent/Accept");
    Tap("MainPage/OpenSignUp");
    WaitFor("SignUp/Mail");
    EXPECT_FALSE(IsShown("SignUp/Google"));
    Screenshot("app/sign-up");
    Tap("SignUp/HaveAccount");
    WaitFor("SignIn/Email");
    EXPECT_FALSE(IsShown("SignIn/Google"));
}

TEST_F(Accounts, ARefusedSignInKeepsTheAddressThatWasTyped)
{
    Launch();
    Tap("Consent/Accept");
    Tap("MainPage/OpenSignIn");
    struct Case
    {
        const char* email;
        const char* feedback;
    };
    // The first address is well formed and fails on the password; the second has no @ and is
    // refused for its form. Both must still stand in the field once the message is dismissed.
    for (const Case& row : {Case{Email, feedback::TryAgain}, Case{"robin.example.invalid", feedback::BadEmail}})
    {
        TypeInto("SignIn/Email", row.email);
        TypeInto("SignIn/Password", "not-this-one");
        Tap("SignIn/Submit");
        ExpectFeedback(row.feedback);
        Wait(0.4);
        Screenshot("app/sign-in-refused");
        Tap("AccountFeedback/Feedback");
        EXPECT_EQ(TextOf("SignIn/Email/Text"), row.email);
    }
}

TEST_F(Accounts, DeletionNeedsTheExactNameAndReportsAFailure)
{
    for (const bool isRefused : {true, false})
    {
        // Each pass gets a data folder of its own, so the second starts with a new player and not
        // with what the first left on the device.
        _options.dataFolder = _folder.Path() / (isRefused ? "first" : "second");
        StartOnIsland();
        const std::string record = PlayerPath();
        OpenSettings();
        Tap("Settings/DeleteAccount");
        // The small first letter is enough to refuse the name: the warning changes, and goes back
        // to the first text some seconds later.
        TypeInto("Deletion/Name", "robin");
        PressKey(Key::Enter);
        Wait(0.5);
        EXPECT_EQ(TextOf("Deletion/Warning"), Translate("p_settings_deletion_Message_03"));
        // With no time to wait, the tap throws because the button cannot be tapped for a wrong
        // name.
        EXPECT_THROW(Tap("Deletion/Confirm", 0), std::runtime_error);
        Wait(3.5);
        EXPECT_EQ(TextOf("Deletion/Warning"), Translate("p_settings_deletion_Message_01"));
        TypeInto("Deletion/Name", "Robin");
        Wait(0.5);
        Screenshot("app/deletion");

        // Both passes share one server, so the failure set in the first has to be lifted before
        // the second deletes for real.
        Server().ClearFailures();
        if (isRefused)
        {
            Server().FailFunction("player-DeletePlayer");
            test::ExpectError("Error: ");
        }
        Tap("Deletion/Confirm");
        ExpectFeedback(isRefused ? "p_authentification_05" : "p_settings_deletion_done");
        // The player's record survives exactly when the deletion was refused, and just the one
        // that succeeds is counted as deleted.
        EXPECT_EQ(Read(record).Exists(), isRefused);
        EXPECT_EQ(CountAnalytics("AccountDeleted"), isRefused ? 0 : 1);
        EXPECT_TRUE(DeviceRecord().IsNull());
        Quit();
    }
}

TEST_F(Accounts, AfterADeletionTheGameStartsAsOnANewDeviceInEitherLanguage)
{
    for (const char* language : {"en", "fr"})
    {
        SCOPED_TRACE(language);
        _options.platform.language = language;
        _options.dataFolder = _folder.Path() / language;
        StartOnIsland();
        // Both passes sign up with the same address, so the second also depends on the first
        // deletion having freed it.
        SignUpFromSettings();
        OpenSettings();
        Tap("Settings/DeleteAccount");
        TypeInto("Deletion/Name", "Robin");
        Tap("Deletion/Confirm");
        DismissFeedback("p_settings_deletion_done");
        // The terms and the choice of a new game, and not a welcome back with the deleted address.
        WaitFor("MainPage/Consent");
        EXPECT_FALSE(IsShown("AuthPanel/SignIn"));
        Screenshot(fmt::format("app/after-deletion-{}", language));
        Tap("Consent/Accept");
        Tap("MainPage/OpenSignIn");
        WaitFor("AuthPanel/SignIn");
        EXPECT_EQ(Find("SignIn/Email")->Require<TextField>().Text(), "") << "the deleted address is not offered";
        Quit();
    }
}
} // namespace tov

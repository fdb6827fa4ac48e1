/*
 * Drives the settings popup through taps and checks what the player sees, hears and gets back
 * after a restart. The tests set platform options, damage the translation cache or make the server
 * fail, and then read labels, sound counts and opened addresses. Options that affect the launch
 * are set before it, and an expected error is announced before the step that logs it.
 */
#include "play/app/Accounts.h"

#include "engine/ui/Label.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
using Settings = Accounts;

TEST_F(Settings, FrenchChangesEveryLabelAtOnceAndSurvivesARestart)
{
    _options.platform.language = "en";
    StartOnIsland();
    OpenSettings();
    Screenshot("app/settings");
    // Opening the settings has already played this sound, so later counts are compared with this
    // number and not with zero.
    const int taps = TimesPlayed("GeneralUITap");
    Tap("Settings/Language");
    EXPECT_EQ(TimesPlayed("GeneralUITap"), taps + 1);
    Tap("Language/Option1");
    EXPECT_EQ(TimesPlayed("Choice"), 1) << "an option taken from the list";
    Wait(0.5);
    EXPECT_EQ(TextOf("Settings/Title"), "Réglages");
    Tap("Settings/Language");
    // Taking the option already in use still plays its own sound. The general tap sound counts
    // just the two openings of the list, hence taps + 2 further down.
    Tap("Language/Option1");
    EXPECT_EQ(TimesPlayed("Choice"), 2) << "the option already chosen";
    EXPECT_EQ(TimesPlayed("GeneralUITap"), taps + 2);
    EXPECT_THAT(TextOf("Settings/Legal"), testing::HasSubstr("Confidentialité"));
    Screenshot("app/settings-french");

    const std::string version = Read("Data/1_7_3/Prod/Languages/version").AsText();
    // The name of the cache file carries both the language and the version of the texts, so the
    // version is read from the server's data first.
    const auto cache = _options.dataFolder / ("traductions_FR_FR_" + version + ".json");
    ASSERT_TRUE(std::filesystem::exists(cache));
    // The cache is no longer valid JSON, so French titles after the restart show that the game
    // recovers from a damaged file.
    WriteFileAtomically(cache, "{ damaged");
    Restart();
    OpenSettings();
    EXPECT_EQ(TextOf("Settings/Title"), "Réglages");

    // With reads under Data failing, the change to English cannot go through, and the language
    // must stay at 1, the French option picked before.
    Server().FailReads("Data");
    test::ExpectError("Unhandled error");
    Tap("Settings/Language");
    Tap("Language/Option0");
    Wait(0.5);
    EXPECT_EQ(TranslationManager::Instance()->GetIntFromCurrentLanguage(), 1);
}

TEST_F(Settings, TextsThatCannotBeCachedStillShow)
{
    _options.platform.language = "en";
    PreparePlayer();
    const std::string version = Read("Data/1_7_3/Prod/Languages/version").AsText();
    // A folder with something in it takes the very path of the cache file, so no file can be
    // written or moved there. The texts must then show from memory.
    std::filesystem::create_directories(_options.dataFolder / ("traductions_EN_US_" + version + ".json") / "taken");
    test::ExpectError("The translations were not cached");
    Launch();
    WaitForIsland();
    OpenSettings();
    EXPECT_EQ(TextOf("Settings/Title"), "Settings");
}

TEST_F(Settings, SwitchesSilenceTheirChannelAndLinksOpenTheirAddresses)
{
    StartOnIsland();
    OpenSettings();
    EXPECT_EQ(TimesPlayed("GeneralUITap"), 1);
    Tap("Settings/Music/Switch");
    // Each switch acts on its own channel: with the music off its source is at 0 while the effects
    // are still at 1.
    EXPECT_EQ(Audio_Manager::Instance()->_source->_volume, 0);
    EXPECT_EQ(Audio_Manager::Instance()->SoundEffectsVolume(), 1);
    Tap("Settings/Sounds/Switch");
    // Both switches are off by now, and the restart shows that the two choices are kept and
    // applied again.
    Restart();
    OpenSettings();
    EXPECT_TRUE(IsShown("Music/Switch/Off") && IsShown("Sounds/Switch/Off"));
    EXPECT_EQ(Audio_Manager::Instance()->SoundEffectsVolume(), 0);
    EXPECT_EQ(TextOf("Settings/Version"), "Version 1.7.3 - build : 1");

    // A build that gives no site, mail or survey address offers none of them.
    for (const char* unset : {"Settings/Site", "Settings/Mail", "Settings/Survey"})
        EXPECT_FALSE(Find(unset)) << unset;
    Tap("Settings/Contact");
    // The tap lands 60 to the left of the label's own point, where it opens the terms page.
    TapAt(PointOf(*Find("Settings/Legal")) - Vec2(60, 0));
    WaitUntil([this] { return _openedAddresses.size() == 2; }, "the two pages open", 5);
    // The pages ship with the game, and the game's own world opens them from this device.
    using testing::AllOf, testing::StartsWith, testing::EndsWith;
    // The two pages may be recorded in either order, so the match ignores it.
    EXPECT_THAT(_openedAddresses,
                testing::UnorderedElementsAre(AllOf(StartsWith("file:///"), EndsWith("/files/pages/help.en.html")),
                                              AllOf(StartsWith("file:///"), EndsWith("/files/pages/terms.en.html"))));
    EXPECT_FALSE(IsShown("Notices/Banner"));

    Tap("Settings/SignInBlock/SignIn");
    Tap("AuthPanel/Back");
    EXPECT_FALSE(IsShown("AuthPanel"));
}

TEST_F(Settings, APageThatCannotBeOpenedIsSaidInThePlayersLanguage)
{
    _options.platform.language = "fr";
    // This launcher notes the address and then reports failure, which lets the test check both the
    // page that was asked for and the notice that follows.
    _options.platform.launcher = [this](const std::string& address) {
        _openedAddresses.push_back(address);
        return false;
    };
    StartOnIsland();
    OpenSettings();
    Tap("Settings/Contact");
    WaitUntil([this] { return IsShown("Notices/Banner"); }, "the notice", 5);
    EXPECT_THAT(_openedAddresses, testing::ElementsAre(testing::EndsWith("/files/pages/help.fr.html")));
    EXPECT_EQ(TextOf("Notices/Banner/Title"), "La page ne s'ouvre pas");
    Wait(0.5);
    Screenshot("app/settings-page-failed-fr");
}

TEST_F(Settings, APopupOvershootsThenShowsItsCloseButtonAndShrinksAway)
{
    StartOnIsland();
    Tap("SettingsButton");
    // The reference is read again after the popup closes, which relies on the panel being switched
    // off and not destroyed.
    const Object& panel = *Find("Settings/Canvas/Panel");
    // At 0.15 seconds the panel is still larger than its final size and has no close button; 0.4
    // seconds later the button can be tapped.
    Wait(0.15);
    EXPECT_GT(panel.Scale().x, 1);
    EXPECT_FALSE(IsShown("Settings/Close"));
    Wait(0.4);
    Tap("Settings/Close");
    Wait(0.2);
    EXPECT_FALSE(panel.IsActiveInTree());
}
} // namespace tov

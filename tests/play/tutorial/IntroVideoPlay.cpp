#include "play/tutorial/TutorialPlay.h"

#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/video/StartVideoClipPlayer.h"

namespace tov
{
namespace
{
using IntroVideoPlay = test::TutorialPlay;

TEST_F(IntroVideoPlay, ANewcomerWatchesTheIntroOnceAndSkipsItsEnd)
{
    PreparePlayer({{"haveSeenStartVideo", nullptr}});
    Launch();
    WaitFor("IntroVideo/Invitation/Watch", 30);
    WaitUntil([this] { return Find("IntroVideo/Invitation/Watch")->Require<Button>().IsInteractable(); },
              "the clip is ready", 10);
    Wait(0.5);
    Screenshot("tutorial/intro-invitation");
    Tap("IntroVideo/Invitation/Watch");
    WaitFor("IntroVideo/Skip", 5);
    Wait(3);
    const auto& clip = World::Get().Find<StartVideoClipPlayer>()->GetObject().Require<VideoPlayer>();
    EXPECT_TRUE(clip.IsPlaying());
    Screenshot("tutorial/intro-playing");
    Tap("IntroVideo/Skip");
    WaitForIsland();
    EXPECT_EQ(ReadPlayer("haveSeenStartVideo"), true);
    EXPECT_TRUE(StartVideoClipPlayer::DoesStartVideoPlayedOnce());
    EXPECT_FALSE(World::Get().Find<StartVideoClipPlayer>());

    Restart();
    EXPECT_FALSE(World::Get().Find<StartVideoClipPlayer>()) << "It is offered once";
}

TEST_F(IntroVideoPlay, DecliningMarksItSeenAndABadWaitIsNoWait)
{
    test::ExpectError("waiting_time \"soon\"");
    Write("Data/1_7_3/Prod/Jsons/startVideoURL/waiting_time", "soon");
    _options.platform.language = "fr";
    PreparePlayer({{"haveSeenStartVideo", nullptr}});
    Launch();
    WaitFor("IntroVideo/Invitation/NotNow", 30);
    Wait(0.6);
    Screenshot("tutorial/intro-invitation-fr");
    Tap("IntroVideo/Invitation/NotNow");
    WaitForIsland();
    EXPECT_EQ(ReadPlayer("haveSeenStartVideo"), true);
}

TEST_F(IntroVideoPlay, AClipOfANewLanguageThatCannotLoadEndsAsIfSkipped)
{
    Write("Data/1_7_3/Prod/Jsons/startVideoURL/FR_FR", "video/intro_missing");
    PreparePlayer({{"haveSeenStartVideo", nullptr}});
    Launch();
    WaitFor("IntroVideo/Invitation/Watch", 30);
    WaitUntil([this] { return Find("IntroVideo/Invitation/Watch")->Require<Button>().IsInteractable(); },
              "the clip is ready", 10);
    // The player turns the game to French while the invitation shows.
    TranslationManager::Instance()->ChangeTranslation(1);
    WaitUntil(
        [] { return TranslationManager::Instance()->CurrentLanguageCode == TranslationManager::LanguageCode::FR_FR; },
        "the game speaks French", 5);
    Tap("IntroVideo/Invitation/Watch");
    WaitForIsland();
    WaitUntil([] { return !World::Get().Find<StartVideoClipPlayer>(); }, "the intro gives way", 10);
    EXPECT_EQ(ReadPlayer("haveSeenStartVideo"), true);
}

TEST_F(IntroVideoPlay, AClipThatWasSwitchedOffIsOfferedOnceItIsOn)
{
    const std::string active = "Data/1_7_3/Prod/Jsons/startVideoURL/active";
    Write(active, false);
    PreparePlayer({{"haveSeenStartVideo", nullptr}});
    Launch();
    WaitForIsland();
    Wait(1);
    EXPECT_FALSE(World::Get().Find<StartVideoClipPlayer>());
    EXPECT_FALSE(StartVideoClipPlayer::DoesStartVideoPlayedOnce());

    Write(active, true);
    Restart(0, false);
    WaitFor("IntroVideo/Invitation/Watch", 30);
}

TEST(IntroVideoRules, AQualityTextNamesItsLinesAndAnyOtherIsHd)
{
    const std::pair<const char*, int> cases[] = {{"360", 360}, {"480", 480}, {"720", 720}, {"1080", 1080},
                                                 {"540", 720}, {"", 720},    {"hd", 720}};
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(StartVideoClipPlayer::QualityLines(text), lines) << text;
}
} // namespace
} // namespace tov

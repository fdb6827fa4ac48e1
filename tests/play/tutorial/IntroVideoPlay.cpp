/*
 * Follows the intro clip offered at a newcomer's first start through each way it can go: watched
 * and skipped, declined, unable to load, or switched off. The saved haveSeenStartVideo value
 * decides whether the invitation shows, so player data and remote settings are written before
 * Launch or Restart reads them. Two tests also listen to the music, which has to give way to the
 * clip without a cut or a gap.
 */
#include "play/tutorial/TutorialPlay.h"

#include "engine/audio/Audio.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/video/StartVideoClipPlayer.h"

namespace tov
{
namespace
{
class IntroVideoPlay : public test::TutorialPlay
{
protected:
    // A newcomer's first start, up to the invitation with its clip ready to play.
    void LaunchToInvitation()
    {
        // The value is cleared before the launch, as the start reads it to decide on the
        // invitation.
        PreparePlayer({{"haveSeenStartVideo", nullptr}});
        Launch();
        WaitFor("IntroVideo/Invitation/Watch", 30);
        // The button shows before the clip has loaded and takes no taps until then, so being
        // visible is not enough.
        WaitUntil([this] { return Find("IntroVideo/Invitation/Watch")->Require<Button>().IsInteractable(); },
                  "the clip is ready", 10);
    }
};

TEST_F(IntroVideoPlay, ANewcomerWatchesTheIntroOnceAndSkipsItsEnd)
{
    LaunchToInvitation();
    Wait(0.5);
    Screenshot("tutorial/intro-invitation");
    AudioSource& music = *Audio_Manager::Instance()->_source;
    ASSERT_TRUE(music.IsPlaying());
    const float volume = music._volume;
    // Read right before the tap, as the point from which the music's later position is measured.
    const float heldAt = music.Position();
    Tap("IntroVideo/Invitation/Watch");
    Wait(0.25);
    EXPECT_TRUE(music.IsPlaying()) << "the music fades out, and is not cut";
    // A quarter of a second in, the volume must lie between 10 and 90 percent of its start: a cut
    // would be below, a fade that has not begun above.
    EXPECT_GT(music._volume, 0.1f * volume);
    EXPECT_LT(music._volume, 0.9f * volume);
    WaitFor("IntroVideo/Skip", 5);
    Wait(3);
    const auto& clip = World::Get().Find<StartVideoClipPlayer>()->GetObject().Require<VideoPlayer>();
    EXPECT_TRUE(clip.IsPlaying());
    EXPECT_FALSE(music.IsPlaying());
    Screenshot("tutorial/intro-playing");
    Tap("IntroVideo/Skip");
    WaitUntil([&music] { return music.IsPlaying(); }, "the music is back", 5);
    // Held at the end of its fade, over the wait and the cover's fade, it goes on from there.
    EXPECT_NEAR(music.Position(), heldAt + 1.1f, 0.2f);
    WaitForIsland();
    Wait(1);
    EXPECT_NEAR(music._volume, volume, 0.01f);
    EXPECT_EQ(ReadPlayer("haveSeenStartVideo"), true);
    EXPECT_TRUE(StartVideoClipPlayer::DoesStartVideoPlayedOnce());
    EXPECT_FALSE(World::Get().Find<StartVideoClipPlayer>());

    Restart();
    EXPECT_FALSE(World::Get().Find<StartVideoClipPlayer>()) << "It is offered once";
}

TEST_F(IntroVideoPlay, TheClipsSoundTakesOverFromTheMusicWithoutASilence)
{
    StartEngine();
    Audio::Get().SetOutput(AudioOutput::Loopback);
    LaunchToInvitation();
    Wait(0.5);
    // The result is dropped on purpose: it takes out the sound mixed so far, so the readings below
    // begin at the tap.
    Audio::Get().Listen(0.5);
    Tap("IntroVideo/Invitation/Watch");
    // What is heard, frame by frame, from the tap until the clip has begun.
    std::vector<float> loudest;
    for (double heard = 0; heard < 2.5; heard += FrameSeconds)
    {
        Step();
        const std::vector<float> mixed = Audio::Get().Listen(FrameSeconds);
        // With a projection, max returns the sample itself and not its size: from 0.2 and -0.5 it
        // gives -0.5, hence the outer abs. The mix must hold at least one sample.
        loudest.push_back(std::abs(std::ranges::max(mixed, {}, [](float value) { return std::abs(value); })));
    }
    const auto& clip = World::Get().Find<StartVideoClipPlayer>()->GetObject().Require<VideoPlayer>();
    ASSERT_TRUE(clip.IsPlaying());
    EXPECT_GT(loudest.front(), 0.01f) << "the music is heard at the tap";
    EXPECT_GT(loudest.back(), 0.01f) << "the clip is heard";
    int silent = 0;
    int longest = 0;
    for (const float peak : loudest)
    {
        // Counts silent frames in a row and starts again at each audible one: peaks of 0.02, 0, 0,
        // 0.02, 0 give 1, 2, 0, 1 after the first, so the longest run is 2.
        silent = peak < 0.001f ? silent + 1 : 0;
        longest = std::max(longest, silent);
    }
    EXPECT_LE(longest * FrameSeconds, 0.1) << "a silence between the music and the clip";
}

TEST_F(IntroVideoPlay, DecliningMarksItSeenAndABadWaitIsNoWait)
{
    // Announced before the launch, which reports the unreadable wait as an error.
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
    // The French clip is broken before the launch, but the invitation opens in the first language,
    // so the failure comes with the change of language.
    Write("Data/1_7_3/Prod/Jsons/startVideoURL/FR_FR", "video/intro_missing");
    LaunchToInvitation();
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
    // A clip that was not offered must not count as played, or switching it on later would have no
    // effect.
    EXPECT_FALSE(StartVideoClipPlayer::DoesStartVideoPlayedOnce());

    Write(active, true);
    Restart(0, false);
    WaitFor("IntroVideo/Invitation/Watch", 30);
}

TEST(IntroVideoRules, AQualityTextNamesItsLinesAndAnyOtherIsHd)
{
    // The 540 case shows that a number is not taken just for being one; like "hd", it falls back
    // to 720.
    const std::pair<const char*, int> cases[] = {{"360", 360}, {"480", 480}, {"720", 720}, {"1080", 1080},
                                                 {"540", 720}, {"", 720},    {"hd", 720}};
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(StartVideoClipPlayer::QualityLines(text), lines) << text;
}
} // namespace
} // namespace tov

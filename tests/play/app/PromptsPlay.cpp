/*
 * Shows the tutorial's prompts on a running island without playing the tutorial, and checks their
 * texts, how they close and which broadcasts they send. Listen collects the broadcasts by name in
 * _heard, so a test can compare both their order and their number at the end.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "game/app/prompts/TutorialPrompts.h"
#include "game/services/Audio_Manager.h"
#include "play/Playthrough.h"

namespace tov
{
class Prompts : public Playthrough
{
protected:
    // What a tutorial step does to show one.
    template <class Prompt>
    Prompt& Show()
    {
        // The name given here is the root of the paths that the tests tap and read, such as
        // "Prompt/Canvas/SafeArea/Skip".
        return Instantiate<Prompt>(Templates::Get().Find(Prompt::Path), Scene(), "Prompt");
    }
    void Listen(Event<>& event, std::string name)
    {
        event.Add(*this, [this, name] { _heard.push_back(name); });
    }

    std::vector<std::string> _heard;
};

TEST_F(Prompts, DarkAndLightOnesShowTheirTextAndCloseOnATap)
{
    StartOnIsland();
    // Subscribed before the prompts are shown, so the launch broadcasts are caught too.
    Listen(App_Broadcast::OnPromptDarkLaunched, "dark");
    Listen(App_Broadcast::OnPromptDarkSkipped, "dark skipped");
    Listen(App_Broadcast::OnDealerSeedsOpened, "lite");
    Listen(App_Broadcast::OnPromptLiteSkipped, "lite skipped");

    Show<App_Prompt_Dark>().Initialize("Your island needs you.\nShall we look around?");
    Wait(0.5);
    EXPECT_EQ(TextOf("Prompt/Canvas/SafeArea/Column/Text"), "Your island needs you.\nShall we look around?");
    Screenshot("app/prompt-dark");
    Tap("Prompt/Canvas/SafeArea/Column/Continue");
    WaitUntilGone("Prompt");

    auto& lite = Show<App_Prompt_Lite>();
    // Set before Initialize. This type is why the prompt is heard as OnDealerSeedsOpened, noted as
    // "lite".
    lite._broadcastType = BroadcastType::onDealerSeedsOpened;
    lite.SetPosition(-140);
    lite.Initialize("Tap the stall to pick up your seeds.");
    Wait(0.5);
    EXPECT_LT(PointOf(*Find("Prompt/Canvas/SafeArea/Bubble")).y, 500);
    Screenshot("app/prompt-lite");
    Tap("Prompt/Canvas/SafeArea/Bubble");
    WaitUntilGone("Prompt");
    EXPECT_THAT(_heard, testing::ElementsAre("dark", "dark skipped", "lite", "lite skipped"));
}

TEST_F(Prompts, APatternStepsOnByTapOrAfterAWhileAndClosesAtTheThird)
{
    StartOnIsland();
    Listen(App_Broadcast::OnPromptDarkSkipped, "closed");
    auto& pattern = Show<App_Prompt_Pattern>();
    pattern.Initialize();
    Wait(0.8);
    Screenshot("app/prompt-pattern");
    EXPECT_TRUE(IsShown("Prompt/Canvas/SafeArea/Next/Step0"));
    Tap("Prompt/Canvas/SafeArea/Next");
    // This tap follows the first at once and must not count: the index is 1 afterwards, not 2.
    Tap("Prompt/Canvas/SafeArea/Next");
    Wait(0.5);
    EXPECT_EQ(pattern.Index(), 1);
    EXPECT_TRUE(IsShown("Prompt/Canvas/SafeArea/Next/Step1") && !IsShown("Prompt/Canvas/SafeArea/Next/Step0"));

    // No tap this time: the pattern moves on by itself, and only one step in these six seconds.
    Wait(6);
    EXPECT_EQ(pattern.Index(), 2);
    EXPECT_TRUE(_heard.empty());
    // Seeds are play money, and the last step says so.
    EXPECT_THAT(TextOf("Prompt/Canvas/SafeArea/Next/Step2/Text"), testing::HasSubstr("no money"));
    Screenshot("app/prompt-pattern-last");
    // The last step also closes without a tap, and that still counts as skipped.
    Wait(6);
    WaitUntilGone("Prompt");
    EXPECT_THAT(_heard, testing::ElementsAre("closed"));
}

TEST_F(Prompts, AVideoEndedOrSkippedBringsBackTheIslandMusicOnce)
{
    StartOnIsland();
    Listen(App_Broadcast::OnVideoLaunched, "launched");
    Listen(App_Broadcast::OnVideoSkipped, "done");
    for (const bool isSkipped : {true, false})
    {
        // Silence first, so that a playing source at the end of the round shows that the video's
        // end started the music.
        Audio_Manager::Instance()->KillAllSound();
        Show<App_FullVideo>().Initialize("video/house_ad");
        Wait(1);
        if (isSkipped)
        {
            Screenshot("app/prompt-video");
            Tap("Prompt/Canvas/SafeArea/Skip");
        }
        // Long enough for the unskipped round, where the video has to play to its end.
        WaitUntilGone("Prompt", 60);
        EXPECT_TRUE(Audio_Manager::Instance()->_source->IsPlaying());
    }
    // Ending and skipping send the same broadcast, once for each round.
    EXPECT_THAT(_heard, testing::ElementsAre("launched", "done", "launched", "done"));
}
} // namespace tov

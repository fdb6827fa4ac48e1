#include "play/Playthrough.h"

namespace tov
{
TEST_F(Playthrough, ANewcomerAcceptsTheTermsAndReachesTheIsland)
{
    Launch();
    Step(3);
    Screenshot("app/loading");
    WaitFor("MainPage/Consent");
    EXPECT_FALSE(IsShown("MainPage/NewGame"));
    Screenshot("app/terms");
    Tap("Consent/Accept");
    Wait(0.5);
    Screenshot("app/main");
    Tap("MainPage/OpenSignIn");
    Wait(0.5);
    Screenshot("app/sign-in");
    Tap("Back");
    Tap("MainPage/NewGame");
    WaitForIsland();
    Tap("SettingsButton");
    Wait(0.6);
    Screenshot("app/settings");
}
} // namespace tov

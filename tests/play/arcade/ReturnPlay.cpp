#include "play/arcade/ArcadePlaythrough.h"

namespace tov
{
namespace
{
using Return = ArcadePlaythrough;

// A game left halfway leaves nothing listening behind it: the next match of the same game starts clean and plays on.
TEST_F(Return, EachGameLeftHalfwayStartsCleanTheNextTime)
{
    StartOnIsland(Regular());
    for (const std::string gameId : {"animaux", "fruits", "dechets", "devov_ivavo"})
    {
        SCOPED_TRACE(gameId);
        EnterArena(gameId, VezivuvGameMode::Solo);
        BeginMatch();
        Wait(2.5);
        Tap("BackFromGame");
        Tap("ConfirmQuit/Leave");
        WaitForIsland();

        EnterArena(gameId, VezivuvGameMode::Solo);
        BeginMatch();
        Wait(2.5);
        EXPECT_EQ(World::Get().FindAll<MiniGame>().size(), 1);
        EXPECT_FALSE(Match().GameEnded());
        Tap("BackFromGame");
        Tap("ConfirmQuit/Leave");
        WaitForIsland();
    }
}
} // namespace
} // namespace tov

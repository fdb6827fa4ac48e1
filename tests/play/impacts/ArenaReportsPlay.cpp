/*
 * Plays a whole match away from the island and checks that a mission counts it and that an orb can
 * be stored from there.
 */
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "play/arena/ArenaPlaythrough.h"

namespace tov
{
namespace
{
using ProgressInArena = ArenaPlaythrough;

TEST_F(ProgressInArena, MatchesCountAndOrbsAreGrantedAwayFromTheIsland)
{
    PreparePlayer(Regular());
    // Set before Launch, so the mission is already following abeilles matches when the game
    // starts.
    Write("Data/1_7_3/Prod/Missions/Items/feat_1/tracker", "J_abeilles");
    Launch();
    WaitForIsland();
    EnterArena("abeilles", VezivuvGameMode::Multi);
    Tap("Matchmaking/Ready", 15);
    PlayUntilEnd([] {});
    WaitForOutcome();
    EXPECT_EQ(ReadPlayer("missions/trackers/feat_1/currentObjectif"), 1);

    Await(OrbsPopupManager::AddOneOrbToBDD("Rare", "", "GameMap"));
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
}
} // namespace
} // namespace tov

/*
 * Walks from the island through build mode and the inventory to placing an item, taking a
 * screenshot at each stage.
 */
#include "play/island/IslandPlaythrough.h"
namespace tov {
TEST_F(IslandPlaythrough, Look)
{
    StartOnIsland({{"level",7},{"stars/count",45}});
    Wait(2);
    Screenshot("island/start");
    Tap("BottomLeft/Build"); Wait(1);
    Screenshot("island/build");
    Tap("OpenInventory"); Wait(1);
    Screenshot("island/inventory");
    Tap("ge_age_Un_Lampadaire1/Pick"); Wait(3);
    Screenshot("island/placing");
}}

/*
 * Fills the three rule lists of the Tutorial_Starter_Flow it is given. It assigns data and grants
 * nothing itself.
 */
#include "game/tutorial/unlock/FlowRules.h"

#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
void SetFlowRules(Tutorial_Starter_Flow& starter)
{
    starter._flowToUnlockByLevel = {{"build", 1},       {"missions", 1}, {"dealer_tickets", 3}, {"solo_objective", 4},
                                    {"unlock_orbs", 5}, {"avatar", 6},   {"lumo_center", 7},    {"connexion", 8}};
    // Each pair is the flow to unlock, then the flow that has to be resolved first: "build" leads
    // to "donation", that to "thief", and so on up to "pattern".
    starter._flowToUnlockByFlow = {{"donation", "build"},
                                   {"thief", "donation"},
                                   {"dealer_seeds", "thief"},
                                   {"vezivuv", "dealer_seeds"},
                                   {"unlock_first_game", "vezivuv"},
                                   {"pattern", "unlock_first_game"}};
    starter._flowToUnlockByBroadcasts = {{"journey", "onVezivuvJourneyPopupOpened"}};
}
} // namespace tov

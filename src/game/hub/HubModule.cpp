/*
 * Attaches the hub to the application root, through the one hook that HubModule fills in. The
 * journey manager gets a child object of its own, while the hub manager, the leaderboards and the
 * popups are set up on a second one.
 */
#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/endgame/VezivuvEndGameSeedGainPopup.h"
#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"
#include "game/hub/endgame/VezivuvEndGamesScoringPopup.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/hub/journey/VezivuvJourneyRewardPopup.h"
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    // The application keeps this reference itself; the popups below are kept by the hub manager.
    app._vezivuvJourneyManager = app.GetObject().AddChild("VezivuvJourneyManager").Add<VezivuvJourneyManager>();

    Object& root = app.GetObject().AddChild("VezivuvManager");
    root.Add<VezivuvLeaderboardManager>();
    // The manager has to exist before the popups, since their references are stored in its fields.
    auto& hub = root.Add<VezivuvManager>();
    hub._gameInfos = VezivuvGameInfos::LoadAll();
    hub._vezivuvSelectGamePopUp = AddSelectGamePopUp(root);
    hub._vezivuvJourneyPopUp = AddJourneyPopUp(root);
    hub._vezivuvJourneyRewardPopup = AddJourneyRanking(root);
    hub._vezivuvEndGameStatusPopup = AddStatusBanner(root);
    hub.vezivuvEndGameSeedGainPopup = AddSeedGainPopup(root);
    hub.vezivuvEndGamesFailurePopup = AddFailurePopup(root);
    hub._vezivuvScoringPopup = AddScoringPopup(root);
}
} // namespace

// Only addToRoot is named, so the module's other members keep their defaults.
const Module HubModule{.addToRoot = AddToRoot};
} // namespace tov

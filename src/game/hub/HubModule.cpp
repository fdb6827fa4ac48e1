#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"
#include "game/hub/selection/VezivuvManager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    app._vezivuvJourneyManager = app.GetObject().AddChild("VezivuvJourneyManager").Add<VezivuvJourneyManager>();
    Object& hub = app.GetObject().AddChild("VezivuvManager");
    hub.Add<VezivuvManager>()._vezivuvEndGameStatusPopup = hub.Add<VezivuvEndGameStatusPopup>();
    hub.Add<VezivuvLeaderboardManager>();
}
} // namespace

const Module HubModule{.addToRoot = AddToRoot};
} // namespace tov

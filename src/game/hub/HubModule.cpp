#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/endgame/VezivuvEndGameSeedGainPopup.h"
#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"
#include "game/hub/endgame/VezivuvEndGamesScoringPopup.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    app._vezivuvJourneyManager = app.GetObject().AddChild("VezivuvJourneyManager").Add<VezivuvJourneyManager>();

    Object& root = app.GetObject().AddChild("VezivuvManager");
    root.Add<VezivuvLeaderboardManager>();
    auto& hub = root.Add<VezivuvManager>();
    hub._gameInfos = VezivuvGameInfos::LoadAll();
    hub._vezivuvSelectGamePopUp = AddSelectGamePopUp(root);
    hub._vezivuvEndGameStatusPopup = AddStatusBanner(root);
    hub.vezivuvEndGameSeedGainPopup = AddSeedGainPopup(root);
    hub.vezivuvEndGamesFailurePopup = AddFailurePopup(root);
    hub._vezivuvScoringPopup = AddScoringPopup(root);
}

void AddToIsland(IslandScene& scene)
{
    const auto play = scene.bottomCenter.Button("PlayButton", "p_minigame_play").Stretch().Id("hub_play");
    play.OnClick(*VezivuvManager::Instance(), &VezivuvManager::OpenVezivuvGameSelectionUI);
    kit::ButtonLook::Of(*play)._caption->SetFontSize(100);
}
} // namespace

const Module HubModule{.addToRoot = AddToRoot, .addToIsland = AddToIsland};
} // namespace tov

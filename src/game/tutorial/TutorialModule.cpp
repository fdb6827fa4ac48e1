/*
 * Plugs the tutorial into the game through the Module value at the end. Its callbacks register the
 * tutorial's resources, build the manager's object below the app, and add the tutorial to an
 * island.
 */
#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/actions/FocusActions.h"
#include "game/tutorial/build/TutorialBuildHandController.h"
#include "game/tutorial/prompts/RacoonPrompt.h"
#include "game/tutorial/scene/TutorialIslandScene.h"
#include "game/tutorial/unlock/FlowRules.h"
#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"
#include "game/tutorial/video/StartVideoClipPlayer.h"

namespace tov
{
namespace
{
void RegisterResources()
{
    RegisterRacoonPrompt();
    RegisterFocusTemplates();
    RegisterBuildHandTemplate();
    RegisterStartVideoTemplate();
}

void AddToRoot(AppManager& app)
{
    Object& holder = app.GetObject().AddChild("Tutorial_Manager");
    auto& manager = holder.Add<Tutorial_Manager>();
    // The backend sits on the manager's own object, and later adds the flow trackers there too.
    manager._backend = holder.Add<Tutorial_Backend>();
    auto& starter = holder.Add<Tutorial_Starter_Flow>();
    // The rules are in place before the manager is given the starter.
    SetFlowRules(starter);
    manager._tutorialStarterFlow = starter;
    holder.Add<Tutorial_Flow_Updater>();
    app._tutorial_Manager = manager;
    AddFocusLayer(app.GetObject());
}
} // namespace

const Module TutorialModule{
    .registerResources = RegisterResources, .addToRoot = AddToRoot, .addToIsland = AddTutorialToIsland};
} // namespace tov

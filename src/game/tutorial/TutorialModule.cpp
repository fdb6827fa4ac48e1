#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    app._tutorial_Manager = app.GetObject().AddChild("Tutorial_Manager").Add<Tutorial_Manager>();
}
} // namespace

const Module TutorialModule{.addToRoot = AddToRoot};
} // namespace tov

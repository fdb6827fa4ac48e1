#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/volunteers/LumoVolunteersManager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    app._LumoVolunteersManager = app.GetObject().AddChild("LumoVolunteersManager").Add<LumoVolunteersManager>();
}
} // namespace

const Module VolunteersModule{.addToRoot = AddToRoot};
} // namespace tov

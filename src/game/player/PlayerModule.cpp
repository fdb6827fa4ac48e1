#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/player/PlayerManager.h"
#include "game/player/shop/ShopManager.h"
#include "game/player/shop/Thanks_Manager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    app._playerManager = app.GetObject().AddChild("PlayerManager").Add<PlayerManager>();
    app._shop_Manager = app.GetObject().AddChild("ShopManager").Add<ShopManager>();
}

void AddToIsland(IslandScene& scene)
{
    scene.manager._thanks = scene.root.AddChild("Thanks_Manager").Add<Thanks_Manager>();
}
} // namespace

const Module PlayerModule{.addToRoot = AddToRoot, .addToIsland = AddToIsland};
} // namespace tov

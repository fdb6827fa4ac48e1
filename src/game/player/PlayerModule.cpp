/*
 * Plugs the player's features into the game through one Module record of three functions.
 * AddToRoot puts the managers on the app's root object and fills the pointers through which other
 * code reaches them. AddToIsland adds what belongs to the island scene, such as animations, popups
 * and buttons.
 */
#include "game/Module.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/animations/OrbRewardAnimation.h"
#include "game/player/animations/SeedsAnimationManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/daily/UIDailyRewards.h"
#include "game/player/gifts/GiftCodeManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/hud/PannelButtonsController.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/player/selection/CharacterSelectionPopup.h"
#include "game/player/shop/Shop3D.h"
#include "game/player/shop/ShopManager.h"
#include "game/player/shop/Thanks_Manager.h"
#include "game/player/tickets/TicketGeneration_Manager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    Object& root = app.GetObject();
    Object& player = root.AddChild("Player");
    app._playerManager = player.Add<PlayerManager>();
    // PlayerManager awaits this controller while loading the profile, and PlayerLevels()
    // dereferences it, so it must be set before either is used.
    app._playerManager->_levelUpController = player.Add<LevelUpController>();
    player.Add<wallet::Ledger>();
    // PlayerManager::Initialize loads the catalogue through this pointer, so it has to be filled
    // before the player is loaded.
    app._inventoryManager = root.AddChild("Catalogue").Add<InventoryManager>();
    app._rewards_Manager = root.AddChild("RewardService").Add<Missions_Rewards>();
    app._ticketGeneration_Manager = root.AddChild("TicketGeneration").Add<TicketGeneration_Manager>();
    app._shop_Manager = AddShop(root);
    AddCounters(root);
    AddRewardPages(root);
}

void AddToIsland(IslandScene& scene)
{
    scene.manager._thanks = AddThanksToast(scene.root);
    scene.root.AddChild("Seeds").Add<SeedsAnimationManager>();
    AddOrbAnimations(scene.root);
    AddCharacterSelection(scene.root);
    AddDailyRewards(scene.root);
    AddGiftCodes(scene.root, scene.leftButtons);
    // The controller sits on the same object that it is given to set up.
    scene.leftButtons.Add<PannelButtonsController>().SetUp(scene.leftButtons, {-140, 0});
}
} // namespace

const Module PlayerModule{
    .registerResources = RegisterShopBuilding, .addToRoot = AddToRoot, .addToIsland = AddToIsland};
} // namespace tov

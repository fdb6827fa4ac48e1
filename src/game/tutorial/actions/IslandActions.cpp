/*
 * Runs the tutorial steps that change the island: building a stored map fragment, playing the
 * thief scene, putting up the build hand and placing one item. RunAction starts each step; the
 * fragment and the scene then go on in coroutines, Spawn and PlayScene, which broadcast when they
 * end. Build mode is reached through a lookup that can give null, so each user checks it first.
 * Where a step cannot do its work, it still ends or announces its end, so that the tutorial can go
 * on.
 */
#include "game/tutorial/actions/IslandActions.h"

#include "core/Text.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Generator.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/tutorial/build/TutorialBuildHandController.h"

namespace tov
{
namespace
{
using Bus = App_Broadcast;
constexpr const char* BaseTile = "base_tile";

Ref<BuildMode_Manager> Build()
{
    return BuildMode_Manager::Exists() ? BuildMode_Manager::Instance() : nullptr;
}
} // namespace

Tutorial_Action_Tiles_From_Map::Tutorial_Action_Tiles_From_Map() : Tutorial_Action(BroadcastType::onTilesSpawnStarted)
{
}

void Tutorial_Action_Tiles_From_Map::RunAction()
{
    // The data is "path;endDelay". A missing or unreadable delay counts as 0 seconds.
    const std::vector<std::string> fields = ActionFields(_data);
    const float endDelay =
        fields.size() > 1 ? static_cast<float>(text::ParseDouble(text::Trim(fields[1])).value_or(0)) : 0;
    Bus::Broadcast(BroadcastType::onTilesSpawnStarted);
    Spawn(fields.front(), endDelay);
}

// Tells whether the fragment still has to be built, by comparing database keys with those of the
// tiles on the island. One shared key is enough to call it already built. Base tiles are left out:
// if "k1" holds a house and "k2" a base tile, only "k1" is looked for. A fragment with nothing but
// base tiles therefore counts as new.
bool Tutorial_Action_Tiles_From_Map::IsFragmentNew(const backend::Snapshot& fragment)
{
    std::vector<std::string> keys;
    for (const backend::Snapshot& entry : fragment.Children())
    {
        const Value& id = entry.Child("IdCollectable").GetValue();
        if (!id.IsText())
            continue;
        const CollectablePtr item = InventoryManager::Instance()->Find(id.Text());
        if (!item)
            log::Error("The object {} does not exist in the inventory from check map", id.Text());
        else if (item->CollectableType != BaseTile)
            keys.push_back(entry.Key());
    }
    const Ref<BuildMode_Manager> build = Build();
    if (!build)
        return true;
    // Tiles without a key are passed over, since they cannot be matched to a database entry.
    for (const Ref<DynTile_Manager>& tile : build->TileSpawner()->TileDataList.Tiles())
        if (tile && !tile->BDDKey.empty() && std::ranges::find(keys, tile->BDDKey) != keys.end())
            return false;
    return true;
}

// The path is taken by value because the coroutine can outlive the field list that RunAction read
// it from.
Task<> Tutorial_Action_Tiles_From_Map::Spawn(std::string path, float endDelay)
{
    // Settled hands a failed read back as an outcome to test, so the code below still reaches the
    // closing broadcast.
    const Outcome<Snapshot> read =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Tutorial/map_tutorial/" + path).Settled();
    DB::Log("map perso existante");
    if (read && read->Exists() && IsFragmentNew(*read))
    {
        co_await BuildMode_Generator::BuildFromMapSnapshot(*read, true);
        PlaySound("GoodPlacement");
        co_await Seconds(endDelay);
    }
    // Also sent when the read failed, found nothing or the fragment was already there; in those
    // cases the end delay is not waited for.
    Bus::Broadcast(BroadcastType::onTilesSpawnEnded);
}

Tutorial_Racoon_Thief::Tutorial_Racoon_Thief() : Tutorial_Action(BroadcastType::onAnimationLaunched) {}

void Tutorial_Racoon_Thief::RunAction()
{
    const Ref<App_IdentifiedObject> pack = App_IdentifiedObject::GetById("seed_dealer_pack_animator");
    if (const Ref<BuildMode_Manager> build = Build(); build && pack)
        build->CameraMover()->CenterOn(pack->GetObject(), 0.75f);
    Bus::Broadcast(BroadcastType::onAnimationLaunched);
    PlayScene();
}

Task<> Tutorial_Racoon_Thief::PlayScene()
{
    // Resets the state that OnFixedUpdate and End share, so that the scene can be played again.
    _animationStarted = true;
    _done = false;
    _elapsedOnAnimation = 0;
    const auto enableAnimator = [](const char* id) {
        if (const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(id))
            if (auto* animator = target->GetObject().GetInChildren<Animator>(Inactive::Include))
            {
                animator->GetObject().SetActive(true);
                animator->SetEnabled(true);
            }
    };
    co_await Seconds(1);
    enableAnimator("tutorial_racoon_thief_ui");
    co_await Seconds(2);
    enableAnimator("seed_dealer_pack_animator");
    if (PlayerManager::Exists())
    {
        // Read before SetSeeds overwrites it, as the display needs the difference: 10 seeds give a
        // change of -7, and 1 seed gives +2.
        const int before = PlayerManager::Instance()->Seeds();
        CloudDatabase::SetValueAsync(DatabaseNode::Player, "seeds/count", 3);
        PlayerManager::Instance()->SetSeeds(3);
        if (CurrencyHolderCanvas::Exists())
            CurrencyHolderCanvas::Instance()->AddResourceChangesAsync({{GainType::SEED, 3 - before}});
    }
    // With the waits above, the scene ends after about 7.5 seconds, inside the 10 second limit of
    // OnFixedUpdate.
    co_await Seconds(4.5);
    End();
}

// A time limit for the scene: if PlayScene has not ended it after 10 seconds, it is ended here.
void Tutorial_Racoon_Thief::OnFixedUpdate()
{
    if (!_animationStarted || _done)
        return;
    _elapsedOnAnimation += Time::Delta();
    if (_elapsedOnAnimation >= 10)
        End();
}

void Tutorial_Racoon_Thief::End()
{
    // The first call finds false and broadcasts; a later one finds true and returns. The scene and
    // the time limit can thus both call End, and the end is announced once per run.
    if (std::exchange(_done, true))
        return;
    Bus::Broadcast(BroadcastType::onAnimationDone);
}

Tutorial_Action_Create_Build_HandController::Tutorial_Action_Create_Build_HandController()
    : Tutorial_Action(BroadcastType::onTilePlaced)
{
}

void Tutorial_Action_Create_Build_HandController::Initialize()
{
    // Forgetting the previous hand lets RunAction create one again, as it does nothing while a
    // hand is held.
    _hand = nullptr;
    Tutorial_Action::Initialize();
}

void Tutorial_Action_Create_Build_HandController::RunAction()
{
    if (_hand)
        return;
    const Template build = Templates::Get().Find(TutorialBuildHandController::Path);
    if (!build)
    {
        log::Error("The tutorial has no build hand template");
        // Without a template no hand can appear, so the step is ended rather than left waiting for
        // a tile.
        _isDone = true;
        return;
    }
    const std::vector<std::string> fields = ActionFields(_data);
    // A missing or unreadable field counts as 0, so "4;x" passes 4, 0, 0 to the controller.
    const auto field = [&](std::size_t index) {
        return index < fields.size() ? static_cast<float>(text::ParseDouble(text::Trim(fields[index])).value_or(0))
                                     : 0.f;
    };
    Object& hand = Instantiate(build, nullptr, "tutorial_build_hand_mover");
    hand.SetLocalPosition({0, 5, 0});
    _hand = hand;
    hand.Require<TutorialBuildHandController>().Initialize(field(0), field(1), field(2));
}

Tutorial_Action_Spawner::Tutorial_Action_Spawner() : Tutorial_Action(BroadcastType::onSpawned) {}

void Tutorial_Action_Spawner::RunAction()
{
    if (_data != HandledItem)
    {
        // Nothing else can be placed this way; holding the step would leave the player stuck.
        log::Error("Tutorial spawner: {} cannot be placed, only {}", _data, HandledItem);
        _isDone = true;
        return;
    }
    log::Info("ACTION SPAWN");
    Bus::Broadcast(BroadcastType::onSpawned);
    // Subscribed before the item is placed below, so that an impact added during that call is
    // heard as well.
    Bus::OnImpactAdded.Add(*this, [] {
        if (Impact_SpawnedListDisplay::Exists())
            Impact_SpawnedListDisplay::Instance()->Swipe();
    });
    if (const Ref<BuildMode_Manager> build = Build())
    {
        build->Inventory()->ClicOnCollectable(_data, Vec3(8, 0, -35));
        build->Interactions()->HandleClicOnCloseBuildMode();
    }
}

void Tutorial_Action_Spawner::Uninitialize()
{
    // Removes the handler that RunAction added under this step, so that impacts added after the
    // step no longer trigger the swipe.
    Bus::OnImpactAdded.Remove(*this);
    Tutorial_Action::Uninitialize();
}
} // namespace tov

#include "game/tutorial/scene/TutorialIslandScene.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/startup/IslandScene.h"
#include "game/island/world/IslandWorld.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/ClickSound.h"
#include "game/tutorial/HideIfFlowStartedManager.h"
#include "game/tutorial/Tutorial_Tracker.h"
#include "game/tutorial/Tutorial_Utilities.h"
#include "game/tutorial/scene/TutorialSceneComponents.h"
#include "game/tutorial/scene/Tutorial_Fox_Icon.h"

namespace tov
{
namespace
{
using enum BroadcastType;

// Where each flow's fox waits, above the place it talks about, and what a tap on it raises. The camera that shows it
// looks at the fox, moved by `view`: the lamp's spot is framed so that the stalls beside it stay clear of the HUD.
struct FoxPlace
{
    const char* flow;
    Vec3 position;
    BroadcastType tap;
    int priority;
    Vec3 view{};
};
constexpr FoxPlace FoxPlaces[] = {
    {"build", {-6, GroundHeight + 1.4f, -37}, onFlowBuildStarted, 9, {1.6f, 0, 0}},
    {"donation", {-0.5f, GroundHeight + 3.2f, -30.5f}, onFlowStartDonation, 8},
    {"thief", {-5, GroundHeight + 2.2f, -35}, onFlowStartNoMoreSeeds, 7},
    {"dealer_seeds", {-3.5f, GroundHeight + 5.2f, -34.5f}, onFlowStartDealerSeeds, 6},
    {"vezivuv", {-2, GroundHeight + 3.2f, -32}, onFlowStartVezivuv, 5},
    {"unlock_first_game", {-2, GroundHeight + 3.2f, -32}, onArenaClicked, 5},
    {"missions", {2, GroundHeight + 3.2f, -32}, onFlowStartMission, 4},
    {"dealer_tickets", {5.2f, GroundHeight + 3.4f, -35.5f}, onFlowStartDealerTickets, 3},
    {"solo_objective", {-2.5f, GroundHeight + 4.8f, -27.5f}, onFlowStartSoloObjective, 3},
    {"unlock_orbs", {3.5f, GroundHeight + 5.0f, -29.5f}, onFlowStartPorteurOrbe, 2},
    {"avatar", {0, GroundHeight + 3.2f, -35}, onFlowStartAvatar, 2},
    {"connexion", {4.5f, GroundHeight + 3.2f, -27.5f}, onFlowStartConnexion, 1},
};

Object& Billboard(Object& parent, std::string name, std::string_view sprite, float size)
{
    Object& object = parent.AddChild(std::move(name));
    auto& renderer = object.Add<SpriteRenderer>();
    renderer._sprite = kit::SpriteNamed(sprite);
    renderer._size = Vec2(size);
    renderer._facesCamera = true;
    return object;
}

void AddFoxIcon(Object& island, const FoxPlace& place)
{
    Object& root = island.AddChild(std::string("Fox_") + place.flow).SetPosition(place.position);
    Object& badge = Billboard(root, "Badge", "guide/fox_badge", 1.7f);
    if (place.view != Vec3(0))
        root.AddChild(std::string(Tutorial_Utilities::FoxViewName)).SetLocalPosition(place.view);
    root.Add<SphereCollider>(1.f)._isTrigger = true;
    auto& broadcaster = root.Add<App_Broadcaster>(place.tap);
    root.Add<ButtonClickSound>();
    root.Add<Tutorial_CTA>().OnClick.Add(broadcaster, &App_Broadcaster::Broadcast);
    auto& icon = root.Add<Tutorial_Fox_Icon>();
    icon._hideIfFlowInProcess = {badge};
    icon._tweenAnimationObject = badge;
    icon._flowAcces = place.flow;
    icon._highlightPriority = place.priority;
    root.Add<App_IdentifiedObject>(std::string(Tutorial_Utilities::FoxIconPrefix) + "_" + place.flow);
}

// Builds again the fox of a flow that starts over, since a fox goes once its flow has started.
class FoxRebuilder : public Component
{
    void OnEnable() override { ListenWhileEnabled(Tutorial_Tracker::OnRestarted, &FoxRebuilder::Rebuild); }
    void Rebuild(const std::string& flow)
    {
        for (const FoxPlace& place : FoxPlaces)
            if (place.flow == flow && !GetObject().Find(std::string("Fox_") + place.flow))
                AddFoxIcon(GetObject(), place);
    }
};

// A ring on the ground where the build flow wants the lamp post.
void AddPlacementMarker(Object& island)
{
    Object& marker = island.AddChild("TutorialPlacement").SetPosition({-6, GroundHeight + 0.7f, -37});
    Billboard(marker, "Ring", "guide/ring", 1.5f);
    marker.Add<Animator>().Add("Glow", Clip::Looping(1.2f).Breathe("Ring", Vec3(0.15f)));
    marker.Add<Tutorial_Placement>();
    marker.Add<App_IdentifiedObject>("tutorial_placement");
}

// The seed pack that the raccoon runs off with, beside the seed stall, and the raccoon that crosses the screen.
void AddRaccoonScene(const IslandScene& scene)
{
    Object& pack = scene.root.AddChild("SeedPack").SetPosition({-5, GroundHeight + 0.6f, -35});
    Billboard(pack, "Bag", "ui/seed", 1.1f);
    pack.Add<TutorialSeedPack>();
    auto& stolen = pack.Add<Animator>().Add(
        "Stolen", Clip::Once(1.6f)
                      .Move("Bag", {{0, Vec3(0)}, {0.4f, Vec3(0, 0.8f, 0)}, {1.6f, Vec3(6, 0.4f, 3)}})
                      .Scale("Bag", {{0, 1}, {1.2f, 1}, {1.6f, 0}}));
    stolen.SetEnabled(false);
    pack.Add<App_IdentifiedObject>("seed_dealer_pack_animator");

    const auto layer = kit::Screen(scene.root, "RaccoonRun", kit::order::Tutorial - 5);
    const auto runner = layer.Area("Runner").Pin(Align::Bottom, {-900, 360}, {420, 500});
    runner.Picture("Raccoon", "hub/raccoon_happy");
    Group::Of(runner.Root())._blocksRays = false;
    auto& run = runner.Add<Animator>().Add(
        "Run", Clip::Once(3)
                   .Move("Raccoon", {{0, Vec3(0)}, {1.4f, Vec3(900, 0, 0)}, {3, Vec3(1900, 0, 0)}})
                   .Bob("Raccoon", Vec3(0, 30, 0), 8));
    run.SetEnabled(false);
    runner.Add<App_IdentifiedObject>("tutorial_racoon_thief_ui");
}

// The HUD steps aside while a flow runs, but for the flows that point into it.
void HideHudDuringFlows(const IslandScene& scene)
{
    scene.root.Add<HideIfFlowStartedManager>();
    scene.leftButtons.Add<HideIfFlowStarted>(std::vector<std::string>{"avatar", "connexion"});
    scene.rightButtons.Add<HideIfFlowStarted>(
        std::vector<std::string>{"missions", "solo_objective", "unlock_orbs", "connexion"});
    scene.bottomLeft.Add<HideIfFlowStarted>(std::vector<std::string>{"build"});
    scene.bottomCenter.Add<HideIfFlowStarted>(std::vector<std::string>{"vezivuv", "unlock_first_game"});
    scene.bottomRight.Add<HideIfFlowStarted>(std::vector<std::string>{"donation"});
}
} // namespace

void AddTutorialToIsland(IslandScene& scene)
{
    HideHudDuringFlows(scene);
    for (const FoxPlace& place : FoxPlaces)
        AddFoxIcon(scene.root, place);
    scene.root.Add<FoxRebuilder>();
    AddPlacementMarker(scene.root);
    AddRaccoonScene(scene);
}
} // namespace tov

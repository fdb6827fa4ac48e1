/*
 * Builds what the island stands in and hands it out as one IslandWorld of references. The camera
 * is made first, because its touch controls are then looked up on the camera's object. The sea
 * keeps its own shore: in each late update it compares the tile registry's version with the last
 * one it saw, and gives the water a new list of land cells when they differ.
 */
#include "game/island/world/IslandWorld.h"

#include "engine/input/PanZoomCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Water.h"
#include "game/Scenes.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile_Morpher.h"
#include "game/island/camera/CameraComponents.h"
#include "game/island/camera/DoubleClickListener.h"
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
namespace
{
// Keeps the shallows and the foam round whatever is land.
class Shoreline : public Component
{
    void OnLateUpdate() override
    {
        const TileRegistry& registry = BuildMode_Manager::Instance()->TileSpawner()->TileDataList;
        // The exchange stores the current version and yields the one seen before. When the version
        // goes from 4 to 5, it yields 4 and the list is rebuilt; in the next frame it yields 5 and
        // nothing is done. A tile change that leaves the version alone is not noticed here.
        if (std::exchange(_knownVersion, registry.Version()) == registry.Version())
            return;
        std::vector<Int2> land;
        for (const Ref<DynTile_Manager>& tile : registry.Tiles())
            if (tile->Morpher()->IsLand())
                land.push_back(tile->Cell());
        GetObject().Require<Water>().SetLand(std::move(land));
    }

    int _knownVersion = 0;
};

Water& AddSea(Object& scene)
{
    Object& object = scene.AddChild("Sea").SetPosition({0, SeaLevel, 0}).SetTag("Water").SetLayer(layers::Water);
    // Two high and centred one below the object, so its top lies exactly at SeaLevel.
    object.Add<BoxCollider>(Vec3(600, 2, 600), Vec3(0, -1, 0))._isTrigger = true;
    object.Add<DoubleClickListener>();
    object.Add<ReinitCameraPositionOnDoubleClick>();
    // It requires the Water on this object, which is added only below, but not before its first
    // late update.
    object.Add<Shoreline>();
    auto& water = object.Add<Water>();
    // The beach takes up the first part of it.
    water._foamWidth = 1;
    return water;
}

Camera& AddCamera(Object& scene)
{
    Object& object =
        scene.AddChild("IslandCamera").SetTag("MainCamera").SetPosition(HomeCameraPosition).SetEuler({40, 0, 0});
    auto& camera = object.Add<Camera>();
    camera._fieldOfView = 34;
    camera._near = 2;
    camera._backdrop = Backdrop::Sky;
    camera._layers = layers::Mask(layers::Default, layers::Water, layers::Impact);

    auto& touch = object.Add<PanZoomCamera>();
    touch._groundHeight = GroundHeight;
    touch._nearLimit = -80;
    touch._minHeight = 11;
    touch._maxHeight = 42;
    object.Add<CameraActivator>()._cameraScript = touch;
    // The tutorial may hold the player's hand off the camera for a step.
    object.Add<App_IdentifiedObject>("camera");

    auto& start = object.Add<CameraStartPosition>();
    start._tutorialStartPosition = {0.8f, 31, -66.5f};
    start._generalStartPosition = HomeCameraPosition;
    return camera;
}
} // namespace

IslandWorld AddIslandWorld(Object& scene)
{
    Camera& camera = AddCamera(scene);
    return {.camera = camera,
            .touchCamera = camera.GetObject().Require<PanZoomCamera>(),
            .sea = AddSea(scene),
            .sun = scene.AddChild("Sun").SetEuler({50, 55, 0}).Add<Light>(),
            .environment = scene.AddChild("Environment").Add<Environment>(),
            .gridOverlay = scene.AddChild("Grid").SetActive(false)};
}
} // namespace tov

/*
 * Photographs the catalogue item by item into PNG files and then quits the application.
 * BuildIconScene prepares the camera, the spawner and the output folder; OnStart waits until the
 * application is initialized and starts the sequence. For an item, the camera is placed first,
 * then the model is spawned, rendered and hidden again.
 */
#include "game/devtools/ScreenShotManager.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/model/Models.h"
#include "game/Game.h"
#include "game/app/startup/AppManager.h"
#include "game/island/world/ItemTemplates.h"
#include "game/player/catalogue/InventoryManager.h"

namespace tov
{
namespace
{
// Looks for the item's own size class first and then for "Medium", so a class missing from the
// list gets Medium's distance. With neither in the list it throws, which ends the whole sequence.
Vec3 CameraPlaceFor(const std::string& sizeClass)
{
    const auto& entries = InventoryManager::Instance()->LootCameraRenderList();
    for (const std::string& id : {sizeClass, std::string("Medium")})
        if (const auto entry = std::ranges::find(entries, id, &OrbLootCameraRender::ID); entry != entries.end())
            return entry->Distance;
    throw std::runtime_error("the catalogue has no camera distance \"" + sizeClass + "\", nor \"Medium\"");
}

// The id becomes part of a file path, so separators and ".." are refused: "a.b" passes, "a/b" and
// "a..b" do not.
bool IsPlainName(std::string_view id)
{
    return id.find_first_of("/\\") == std::string_view::npos && !text::Contains(id, "..");
}
} // namespace

void ScreenShotManager::OnStart()
{
    if (AppManager::Instance()->InitDone())
        Start(StartScreenShotSequence());
    else
        AppManager::OnInitDone.Add(*this, [this] { Start(StartScreenShotSequence()); });
}

Routine ScreenShotManager::StartScreenShotSequence()
{
    try
    {
        for (const CollectablePtr& item : InventoryManager::Instance()->CollectableList())
        {
            Photograph(*item);
            co_await NextFrame();
        }
        // Reached only when no item has thrown, so IsComplete stays false after a failure even
        // though the application quits either way.
        _isComplete = true;
    }
    catch (const std::exception& error)
    {
        log::Error("The icons are not all rendered: {}", error.what());
    }
    Engine::Get().Quit();
}

void ScreenShotManager::Photograph(const Collectable& item)
{
    log::Info("{} {}", item.DistanceCamera, item.ID);
    if (!IsPlainName(item.ID))
        return log::Error("The item id \"{}\" cannot name a file", item.ID);
    _mainCamera->GetObject().SetPosition(CameraPlaceFor(item.DistanceCamera));
    Object* shown = SpawnCollectable(item);
    ScreenShot(item.ID);
    // Hidden models stay in the scene but out of the next picture. An item without a template
    // still gets a picture, with no model in it.
    if (shown)
        shown->SetActive(false);
}

// The bare model keeps its pose, and ground has one although its template is empty.
Object* ScreenShotManager::SpawnCollectable(const Collectable& item)
{
    if (!Templates::Get().Find("collectables/" + item.ID))
        return nullptr;
    // The camera draws the Loot layer alone, so the whole tree of the model has to be on it.
    return &LoadModel(*_spawner, item_templates::ModelOf(item.ID)).SetLayerInTree(layers::Loot);
}

void ScreenShotManager::ScreenShot(const std::string& newName)
{
    _mainCamera->_target = std::make_shared<RenderTexture>(PictureSize, PictureSize);
    _mainCamera->Render();
    // The exchange detaches the texture from the camera, and the texture is released once the file
    // is written.
    std::exchange(_mainCamera->_target, {})->Read().Save(_pathLocal / (newName + ".PNG"));
}

void BuildIconScene(Object& scene, AppManager& app, std::filesystem::path folder)
{
    // The root loads the catalogue only for somebody who is signed in.
    Backend().GetAuth().SignInAnonymously();
    app._nextSceneLoad.clear();

    auto& manager = scene.AddChild("ScreenShots").Add<ScreenShotManager>();
    manager._pathLocal = std::move(folder);
    manager._spawner = scene.AddChild("Spawner").SetLocalEuler({0, 180, 0});

    // Photograph replaces this position for each item, but the rotation that LookAt sets here is
    // kept, so the pictures share one viewing angle.
    auto& camera = scene.AddChild("Camera").SetPosition(Vec3(3.2f, 3.8f, -5.6f)).LookAt({0, 0.75f, 0}).Add<Camera>();
    camera._fieldOfView = 35;
    camera._layers = layers::Mask(layers::Loot);
    camera._studioLight = true;
    camera._shadowDistance = 0;
    camera.SetEnabled(false);
    manager._mainCamera = camera;
}
} // namespace tov

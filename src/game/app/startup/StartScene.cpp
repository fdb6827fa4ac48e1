/*
 * Builds the application root and the backdrop of the start scene. The root carries the services
 * and overlays on one object and hands most of them to the AppManager through its fields. The
 * backdrop is separate from it: sea, light, an island model and a camera that circles them.
 */
#include "game/app/startup/StartScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Water.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Label.h"
#include "game/Scenes.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/ads/AdsManager.h"
#include "game/app/ads/AttributionManager.h"
#include "game/app/ads/HouseAd.h"
#include "game/app/data/ClockManager.h"
#include "game/app/data/FTUE_Manager.h"
#include "game/app/notifications/Banner.h"
#include "game/app/notifications/LocalNotificationHandler.h"
#include "game/app/prompts/PopUpYesNoManager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/Gates.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
// Music and effects each get a source on a child object of their own, so either can be played or
// adjusted without touching the other.
Audio_Manager& AddAudio(Object& root)
{
    Object& object = root.AddChild("Audio");
    auto& audio = object.Add<Audio_Manager>();
    audio._source = object.AddChild("Music").Add<AudioSource>();
    audio._sourceSoundEffect = object.AddChild("Effects").Add<AudioSource>();
    audio._islandMusicLibrary = {"island"};
    return audio;
}

// The label fills the strip from 4 to 40 units above the lower edge, an offset of 4 plus a height
// of 36. That leaves 20 units for the shadows under buttons that start at 60.
Label& AddPlayerIdLabel(Object& root)
{
    const auto label = kit::Screen(root, "PlayerId", kit::order::Hud).Label("Text", kit::Style::Note);
    // In the strip below the buttons that stand along the foot of a screen, 60 above it, and their shadows.
    label.Pin(Align::Bottom, {0, 4}, {1000, 36}).Aligned(Align::Bottom);
    return label->SetFontSize(28).SetColor(palette::White.WithAlpha(0.45f));
}
} // namespace

AppManager& AddApplicationRoot(Object& scene)
{
    Object& root = scene.AddChild("--AppManager--");
    auto& app = root.Add<AppManager>();
    app._nextSceneLoad = scenes::Island;
    app.cloudDatabase = root.Add<CloudDatabase>();
    app._translationManager = root.Add<TranslationManager>();
    app._clockManager = root.Add<ClockManager>();
    app._ftue_Manager = root.Add<FTUE_Manager>();
    app._adsManager = root.Add<AdsManager>();
    app._notificationHandler = root.Add<LocalNotificationHandler>();
    // No field of the AppManager receives this one; being added to the root is all that it needs
    // here.
    root.Add<AttributionManager>();
    app._audio_Manager = AddAudio(root);

    app._udidText = AddPlayerIdLabel(root);
    app._authManager = AddSignInPanel(root);
    app._loading = AddLoadingOverlay(root);
    AddYesNoPopup(root);
    AddGates(app);
    AddHouseAd(root);
    AddBanner(root);
    return app;
}

void AddStartBackdrop(Object& scene)
{
    // Cells whose centre lies nearer than 4.7 to the origin count as land: (4, 2) at 4.47 does,
    // (4, 3) at 5 does not. Cells at 5 or -5 on either axis always fail, so the loop bounds cut
    // nothing off; a larger radius would need wider bounds.
    constexpr float IslandRadius = 4.7f;
    std::vector<Int2> land;
    for (int x = -5; x <= 5; ++x)
        for (int z = -5; z <= 5; ++z)
            if (glm::length(Vec2(x, z)) < IslandRadius)
                land.emplace_back(x, z);
    scene.AddChild("Sea").Add<Water>().SetLand(std::move(land));
    scene.AddChild("Sun").SetEuler({50, 140, 0}).Add<Light>();
    // The sails are found by name, so the node in the model has to keep the name SpinSails.
    LoadModel(scene, "scenery/title_island").FindBelow("SpinSails")->Add<Rotate_Object>(Rotate_Object::Axes::Z, 35);

    // The camera circles because its parent turns. Tilted by 36 degrees, its line of sight drops
    // about 22.5 over the 31 units to the axis, so it passes roughly 1.2 below the pivot's origin
    // and the island sits slightly above the middle of the view.
    Object& pivot = scene.AddChild("Pivot").SetEuler({0, 200, 0});
    pivot.Add<Rotate_Object>(Rotate_Object::Axes::Y, 3);
    auto& camera = pivot.AddChild("Camera").SetLocalPosition({0, 21.3f, -31}).SetLocalEuler({36, 0, 0}).Add<Camera>();
    camera._fieldOfView = 32;
    camera._backdrop = Backdrop::Sky;
}
} // namespace tov

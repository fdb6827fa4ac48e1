/*
 * Builds the object tree of the flying game in code and wires the references between its parts.
 * BuildVazUrudeda adds the loader and hands it the manager that AddGame returns. AddGame creates
 * the manager first, because the builders of the camera, scenery, bee and HUD all take it and hang
 * their parts on it. The lane markers are stored by index, so their order matters as much as their
 * height.
 */
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"

#include "game/Scenes.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaLoader.h"
#include "game/minigames/vaz_urudeda/hud/VazUrudedaEndGameFailurePopupContent.h"

namespace tov::flyer
{
namespace
{
// The least that the camera sees: 135 units of a canvas to one of the world.
constexpr Vec2 ViewSize{8, 14.22f};
constexpr int LaneCount = 7;

// Keeps the whole play field in view, whatever the window's shape.
class FieldView : public Component
{
    void OnUpdate() override
    {
        Camera& camera = GetObject().Require<Camera>();
        // Half the height that fits both measures of ViewSize. At an aspect of 0.5 the width needs
        // 8 / 0.5 = 16, more than 14.22, so the result is 8; on a wide window the height decides
        // and it is 7.11.
        camera._halfHeight = std::max(ViewSize.y, ViewSize.x / camera.Aspect()) / 2;
    }
};

void AddCamera(MiniGames_VazUrudedaManager& game)
{
    game.cameraXoffset = 2;
    game.cameraContainer = game.GetObject().AddChild("CameraContainer").SetLocalPosition({game.cameraXoffset, 0, 0});
    Object& object = game.cameraContainer->AddChild("Camera").SetLocalPosition({0, 0, -10});
    auto& camera = object.Add<Camera>();
    camera._orthographic = true;
    // A starting value only, as FieldView sets it again on each update.
    camera._halfHeight = ViewSize.y / 2;
    camera._depth = 1;
    camera._layers = layers::Mask(layers::Minigame);
    camera._background = palette::Sky;
    camera._studioLight = true;
    camera._shadowDistance = 0;
    object.Add<FieldView>();
    game.gameCamera = camera;
}

// Lane 1 is the highest.
std::vector<Ref<Object>> AddMarkers(Object& parent, float top, float spacing)
{
    std::vector<Ref<Object>> markers;
    for (int lane = 0; lane <= LaneCount; ++lane)
    {
        // The loop makes LaneCount + 1 markers so that the index equals the lane number. With a
        // top of 2.1 and a spacing of 0.7, lane 1 is at 2.1, lane 4 at 0 and lane 7 at -2.1, while
        // marker 0 lies one step above lane 1, at 2.8.
        const float height = top - spacing * static_cast<float>(lane - 1);
        markers.push_back(parent.AddChild(std::to_string(lane)).SetLocalPosition({0, height, 0}));
    }
    return markers;
}
} // namespace

SpritePtr Art(std::string_view name)
{
    return kit::SpriteNamed(fmt::format("vaz_urudeda/{}", name));
}

SpriteRenderer& AddSprite(Object& parent, std::string name, SpritePtr sprite, int drawOrder, Vec2 place)
{
    auto& renderer = parent.AddChild(std::move(name)).SetLocalPosition(Vec3(place, 0)).Add<SpriteRenderer>();
    renderer._sprite = std::move(sprite);
    renderer._order = drawOrder;
    return renderer;
}

MiniGames_VazUrudedaManager& AddGame(Object& object)
{
    object.SetLayer(layers::Minigame);
    auto& game = object.Add<MiniGames_VazUrudedaManager>();
    game.templates = MakeTemplates();
    game.spawnPoints = AddMarkers(object.AddChild("Lanes"), 2.1f, 0.7f);
    game.earthquakePoints = AddMarkers(object.AddChild("EarthquakeLanes"), 0.6f, 0.22f);
    game.hoopsParent = object.AddChild("Hoops");
    game.audioParent = object.AddChild("Sounds");
    AddCamera(game);
    AddScenery(game);
    AddBee(game);
    AddHud(game);
    return game;
}

void BuildVazUrudeda(Object& object)
{
    auto& loader = object.Add<MiniGames_VazUrudedaLoader>();
    loader._maxScore = 1000;
    loader._losePopup = VazUrudedaEndGameFailurePopupContent::Build;
    loader.challengeLevels = levels::Challenge();
    loader._gameManager = AddGame(object.AddChild("Flyer"));
}
} // namespace tov::flyer

/*
 * Creates the arena's managers and both contestants, then the cameras, the backdrop and the object
 * for the minigame, handing each piece to the manager that uses it. ArenaScene only carries
 * references, so the builders of the separate screens can reach the same managers. The portrait
 * and label helpers at the end give those screens one common look for contestants.
 */
#include "game/arena/ArenaScene.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Scenes.h"
#include "game/app/widgets/SurfaceWidgets.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/Arena_Manager.h"
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/hud/Arena_UIManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"

namespace tov
{
namespace
{
// Keeps the whole design area in its camera's view, at a hundredth of a canvas's units.
class DesignView : public Component
{
    void OnCreate() override { Fit(); }
    void OnUpdate() override { Fit(); }

    // Takes the larger of two half heights, so that neither side of the design area is cut off. If
    // the area were 2000 by 1000, its half size would be 10 by 5: an aspect of 2 needs 5, while a
    // narrower 1.6 needs 10 / 1.6 = 6.25 to keep the width in view. It runs on every update
    // because the aspect may change.
    void Fit()
    {
        Camera& camera = GetObject().Require<Camera>();
        const Vec2 halfSize = Canvas::DesignSize / 200.f;
        camera._halfHeight = std::max(halfSize.y, halfSize.x / camera.Aspect());
    }
};

Camera& AddCamera(Object& scene, std::string name, float depth, std::uint32_t layers)
{
    Object& object = scene.AddChild(std::move(name)).SetLocalPosition({0, 0, -10});
    auto& camera = object.Add<Camera>();
    camera._orthographic = true;
    camera._depth = depth;
    camera._layers = layers;
    // Without a backdrop, a camera drawn later leaves the picture beneath it visible.
    // AddArenaStage gives one to the main camera alone.
    camera._backdrop = Backdrop::None;
    camera._studioLight = true;
    camera._shadowDistance = 0;
    object.Add<DesignView>();
    return camera;
}

// A minigame is listed only when both its logo and its backdrop are found; one that lacks either
// is left out.
std::vector<Arena_Customizer::GameVisualData> FindVisuals()
{
    std::vector<Arena_Customizer::GameVisualData> visuals;
    for (const std::string& id : minigame::RegisteredIds())
    {
        const SpritePtr logo = Assets::Get().Sprite("logos/" + id);
        const SpritePtr backdrop = Assets::Get().Sprite("backdrops/" + id);
        if (logo && backdrop)
            visuals.push_back({id, logo, backdrop});
    }
    return visuals;
}
} // namespace

ArenaScene::ArenaScene(Object& scene)
    : root(scene), manager(scene.AddChild("Arena_Manager").Add<Arena_Manager>()),
      progression(scene.AddChild("Arena_Progression").Add<Arena_Progression>()),
      matchMaker(scene.AddChild("Arena_MatchMaker").Add<Arena_MatchMaker>()),
      customizer(scene.AddChild("Arena_Customizer").Add<Arena_Customizer>()),
      effects(scene.AddChild("Arena_FX").Add<Arena_FX>()), ui(scene.AddChild("Arena_UIManager").Add<Arena_UIManager>()),
      player(AddCharacterBox(scene, true)), opponent(AddCharacterBox(scene, false))
{
    // The body needs every reference bound: the customizer's list, with the player first, and the
    // stage movers both take the two contestants.
    manager._minimumLoadingDuration = 300;
    customizer._characterBoxList = {player, opponent};
    AddStageMovers(scene, player, opponent);
}

void AddArenaStage(ArenaScene& scene)
{
    Camera& main = AddCamera(scene.root, "MainCamera", 0, 0);
    main.GetObject().SetTag("MainCamera");
    main._backdrop = Backdrop::Color;
    main._background = palette::Night;
    // The mask has to match the layer given to GameSpawner below, or this camera would not draw
    // what lies on that layer. Its depth of 1 puts it over the main camera's backdrop at 0.
    scene.customizer._minigameCamera = AddCamera(scene.root, "MinigameCamera", 1, layers::Mask(layers::Minigame));
    // It only turns places into screen points: the effects themselves lie on an overlay.
    scene.effects._fxCamera = AddCamera(scene.root, "EffectsCamera", 2, 0);
    scene.effects._fxCamera->SetEnabled(false);

    const kit::Box backdrop = scene.root.AddChild("Backdrop");
    backdrop.Add<Canvas>().SetThroughCamera(main, 50);
    scene.customizer._background = backdrop.Picture("Picture", {}, ImageFit::Cover);
    scene.customizer._background->GetObject().Add<BackgroundShader>();

    scene.customizer._gameSpawner = scene.root.AddChild("GameSpawner").SetLayer(layers::Minigame);
    scene.customizer._gamesVisualData = FindVisuals();
}

// The parts are added from back to front: rim, tile, picture. The tile is inset by 8 and its
// radius is smaller by the same 8, which keeps the corners parallel: a rim of radius 40 holds a
// tile of 32.
kit::Node<Image> AddPortrait(kit::Box frame, const Arena_CharacterBox& contestant, float radius)
{
    const kit::Shades shades = kit::ShadesOf(contestant._isPlayer ? kit::Tone::Blue : kit::Tone::Red);
    frame.Shape("Rim", palette::White, radius);
    frame.Shape("Tile", Lerp(shades.face, palette::White, 0.55f), radius - 8).Stretch(8)->_gradientBottom = shades.face;
    const auto picture = frame.Picture("Portrait", {}).Stretch(8);
    picture->SetSprite(contestant._portrait);
    return picture;
}

// Offset and lettering follow the height of the tag: at 50 high it is shifted by 17.5 and its font
// size is 31.
kit::Node<Label> AddYouTag(kit::Box frame, Vec2 size)
{
    // Over the foot of the frame, so that it tells whose frame it is without covering the face.
    const auto tag =
        frame.Ribbon("You", "p_arena_you", kit::Tone::Blue).CenterOn(Align::Bottom, {0, size.y * 0.35f}, size);
    tag->SetFontSize(size.y * 0.62f).SetWrap(false);
    return tag;
}

// With wrapping off as well, a name that contains spaces stays on one line.
kit::Node<Label> AddNameLabel(kit::Box parent, kit::Style style)
{
    const auto label = parent.Label("Name", style);
    label->SetRich(false).SetWrap(false);
    return label;
}
} // namespace tov

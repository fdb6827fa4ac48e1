/*
 * Builds the ocean minigame in code: the sea, the wave, the hatch and streak dial, the bin with
 * its own camera, and the interface on top. BuildDevovIvavo adds the loader and the manager first,
 * then hands the manager to helpers that create objects and store references to them in its
 * fields. The order counts, as AddSea sets the gameplay camera that AddThunderLayer is given at
 * the end. Clips address the objects they move by child name, so a renamed child needs the same
 * change in its clip.
 */
#include "game/minigames/devov_ivavo/DevovIvavoScreen.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Contacts.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"
#include "game/Scenes.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoBinController.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoCleanlinessBar.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoLoader.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectRaycaster.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoStreakGauge.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoThunderManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoWaveController.h"
#include "game/minigames/devov_ivavo/OceanLayers.h"

// The cameras look down on the sea along z, and see at least 10.8 x 19.2 units. Things float at z = 0.
namespace tov::ocean
{
namespace
{
using Manager = MiniGame_DevovIvavoManager;

// Far to the side, where only its own camera looks.
constexpr Vec3 BinPlace{60, 0, 0};

SpritePtr SpriteOf(std::string_view name)
{
    return kit::SpriteNamed(fmt::format("devov_ivavo/{}", name));
}

// The child takes the name of its sprite, and AddWave's clip relies on that to find "wave".
SpriteRenderer& AddSprite(Object& parent, const std::string& name, Vec3 position, int order = 0)
{
    auto& renderer = parent.AddChild(name).SetLocalPosition(position).Add<SpriteRenderer>();
    renderer._sprite = SpriteOf(name);
    renderer._order = order;
    return renderer;
}

WorldText& AddFigure(Object& parent, Vec3 position, float size)
{
    auto& text = parent.AddChild("Text").SetLocalPosition(position).Add<WorldText>();
    text.SetFont(Font::ExtraBold).SetFontSize(size).SetOutline(9, palette::Ink);
    // Puts the figure above the sprites it is written on, which use orders 1 to 3.
    text._order = 5;
    return text;
}

// A box whose near face, or inner face, lies on the object.
Object& AddWall(Object& parent, std::string name, Vec3 position, Vec3 outwards)
{
    constexpr float Side = 40;
    Object& wall = parent.AddChild(std::move(name)).SetLocalPosition(position);
    // The centre is pushed out by half a side, so the box starts at the object and reaches 40
    // units outwards. The floor at z = 0.85, for example, fills z from 0.85 to 40.85.
    wall.Add<BoxCollider>(Vec3(Side), outwards * Side / 2.f)._friction = 0.02f;
    return wall;
}

Camera& AddCamera(Object& parent, float depth, std::uint32_t seenLayers)
{
    auto& camera = parent.AddChild("Camera").SetLocalPosition({0, 0, -20}).Add<Camera>();
    camera._orthographic = true;
    // The height is copied once from the arena's minigame camera, so Arena_Customizer and that
    // camera must exist before the game is built.
    camera._halfHeight = Arena_Customizer::Instance()->MiniGameCamera()->_halfHeight;
    camera._depth = depth;
    camera._layers = seenLayers;
    camera._backdrop = Backdrop::None;
    camera._studioLight = true;
    camera._shadowDistance = 0;
    return camera;
}

// Each level floods the sea with more, and fouls it faster.
std::vector<MiniGame_DevovIvavoSettings> Levels()
{
    const auto level = [](int pairsAWave, int mostObjects, float loss, float pairsToLeave) {
        return MiniGame_DevovIvavoSettings{.StartingPairCount = pairsAWave,
                                           .MaxObjectOnScene = mostObjects,
                                           .CleanlinessPerGoodPair = 5,
                                           .CleanlinessPerWrongPair = -5,
                                           .CleanlinessLossPerSecond = loss,
                                           .WaveRate = 24,
                                           .WaveRateDecreaseStep = 1,
                                           .RequiredDoneForNextLevel = pairsToLeave,
                                           .RequireDoneRateForNexLevel = 10};
    };
    // Each step adds 2 pairs a wave and 4 objects to the limit, and the loss grows faster than the
    // reward, which stays at 5. A good pair makes up for 5 / 1.6 = 3.1 s of loss on the first
    // level, but for only 5 / 4.5 = 1.1 s on the last.
    return {level(6, 22, 1.6f, 12), level(8, 26, 2, 14), level(10, 30, 2.8f, 16), level(12, 34, 4.5f, 18)};
}

void Tune(MiniGame_DevovIvavoLoader& loader, Manager& game)
{
    using enum SoundsType;
    game._soundManager._soundsEffect = {{WaveIn, {"WaveIn"}},
                                        {WaveOut, {"WaveOut"}},
                                        {Seagull, {"Seagull"}},
                                        {Wrong_match, {"Wrong_match"}},
                                        {Good_match, {"Good_match"}},
                                        {Poof, {"Poof"}},
                                        {Click, {"Click"}},
                                        {Tick, {"Tick"}},
                                        {BinGameplayStart, {"BinGameplayStart"}},
                                        {BinGameplaySuccess, {"BinGameplaySuccess"}},
                                        {BinGameplayFail, {"BinGameplayFail"}}};
    game._configs = Levels();
    // These are fractions of the view's height. In both pairs Max is the one farther from the
    // middle: 0.75 is above 0.73, and 0.31 is below 0.33.
    game._objectTopLimitMinViewpoint = 0.73f;
    game._objectTopLimitMaxViewpoint = 0.75f;
    game._objectBotLimitMinViewpoint = 0.33f;
    game._objectBotLimitMaxViewpoint = 0.31f;
    loader._maxScore = 1000;
    loader._multiScoreDifferenceMultiplicator = 0.5f;
    // The same id under which the game's builder is registered.
    loader.TuneBot("devov_ivavo");
}

void AddSea(Object& root, Manager& game)
{
    // The bin's layer is left out, and so is the drag plane's.
    Camera& camera = AddCamera(root, 3, layers::Mask(layer::Scenery, layer::Objects));
    game._gameplayCamera = camera;
    auto& raycaster = root.Add<MiniGame_DevovIvavoObjectRaycaster>();
    raycaster._raycastCamera = camera;
    raycaster._dragForce = 14;

    AddWall(root, "Floor", {0, 0, 0.85f}, {0, 0, 1});
    // The camera stands at z = -20, so this plane lies in front of the floating things at z = 0,
    // while the floor lies behind them. Its own layer lets a ray be tested against it apart from
    // everything else.
    AddWall(root, "DragPlane", {0, 0, -1.9f}, {0, 0, 1}).SetLayer(layer::DragPlane);
    const auto edge = [&](const std::string& name, Vec2 viewport, Vec3 outwards) {
        // From under the drag plane, which a line would otherwise meet first.
        const Vec3 limit(Vec2(camera.ViewportToWorld(Vec3(viewport, 1))), 0);
        // The limit is a world point set as a local position, which agrees only while root lies
        // unturned and unscaled at the world's origin. The wall is not put on the limit: it starts
        // 20 units out.
        return Manager::Edge{root.AddChild(name + "Limit").SetLocalPosition(limit),
                             AddWall(root, name + "Wall", outwards * 20.f, outwards)};
    };
    // Only three sides get an edge; the bottom has none. For a view 19.2 units high, the top limit
    // at 0.78 lies (0.78 - 0.5) * 19.2 = 5.4 units above the middle.
    game._leftEdge = edge("Left", {0.02f, 0.5f}, {-1, 0, 0});
    game._rightEdge = edge("Right", {0.98f, 0.5f}, {1, 0, 0});
    game._topEdge = edge("Top", {0.5f, 0.78f}, {0, 1, 0});
    game._objectParent = root.AddChild("Objects").SetLocalPosition({0, 0.6f, -2});
    game._spawnArea = {4, 3.6f};

    // What lies under the surface shows through it.
    auto& water = AddSprite(root, "surface", {0, 3, 0.35f});
    // Centred at y = 3, the water covers y from -6 to 12 and x from -12 to 12.
    water._size = {24, 18};
    particles::Add(water.GetObject(), "Glints", particles::Sparkle(palette::White, {10, 12, 0}, 5));
}

void AddWave(Object& root, Manager& game)
{
    Object& holder = root.AddChild("Wave");
    auto& wave = holder.Add<MiniGame_DevovIvavoWaveController>();
    auto& crest = AddSprite(holder, "wave", {0, 8, -8}, 30);
    crest._size = {16, 28};
    // The crest stays off until the clip's Show key turns it on at time 0.
    crest.GetObject().SetActive(false);
    // WaveClimax is called at 1.2 s, on the very key where the crest has come all the way in, so
    // the two times have to change together. WaveEnd comes at 2.45 s, just before the clip runs
    // out at 2.5 s.
    const Clip wash = Clip::Once(2.5f)
                          .Show("wave", {{0, true}})
                          .Move("wave", {{0, {0, 18, 0}}, {1.2f, {}, Ease::OutSine}, {2.5f, {0, 18, 0}, Ease::InSine}})
                          .Bob("wave", {0.8f, 0, 0})
                          .Call(1.2f, wave, &MiniGame_DevovIvavoWaveController::WaveClimax)
                          .Call(2.45f, wave, &MiniGame_DevovIvavoWaveController::WaveEnd);
    // "Calm" is an empty clip, so the animator has a state that moves nothing when the one-shot is
    // not playing.
    wave._animator = holder.Add<Animator>().Add("Calm", Clip()).AddOneShot("start", wash);
    game._waveController = wave;
}

void AddMatcher(Object& bottom)
{
    Object& hatch = bottom.AddChild("Matcher").SetLocalPosition({0.9f, -7.1f, 0});
    auto& matcher = hatch.Add<MiniGame_DevovIvavoObjectMatcher>();
    // The trigger is 8 units deep and so reaches from z = -4 to 4. It takes in things at the
    // floating depth of 0 as well as those held at the drag plane, at -1.9.
    hatch.Add<BoxCollider>(Vec3(5.4f, 2.4f, 8))._isTrigger = true;
    hatch.Add<Contacts>();
    AddSprite(hatch, "hatch", {0, 0, 0.6f}, 1);
    for (const int side : {0, 1})
    {
        // Side 0 is the left and side 1 the right, for the anchors as for the hinges.
        const float sign = side == 0 ? -1 : 1;
        matcher._anchors[side] = hatch.AddChild("Anchor").SetLocalPosition({sign * 1.25f, 0, -1});
        // The hinge sits on the outer rim and the lid hangs 1.25 units inwards from it, so
        // narrowing the hinge draws the lid to the rim. At an x scale of 0.1, the lid's centre
        // goes from 1.25 to 2.5 - 0.125 = 2.375 units off the middle. The clip below finds the
        // hinges by these numbered names.
        Object& hinge = hatch.AddChild(fmt::format("Hinge{}", side)).SetLocalPosition({sign * 2.5f, 0, 0.5f});
        AddSprite(hinge, "lid", {-sign * 1.25f, 0, 0}, 2)._flipX = side == 1;
    }
    // The lids are open by 0.2 s, stay so until 0.45 s, and bounce shut by 0.7 s, which is also
    // the length of the clip.
    const Clip::Keys<Vec3> swing{
        {0, Vec3(1)}, {0.2f, {0.1f, 1, 1}}, {0.45f, {0.1f, 1, 1}}, {0.7f, Vec3(1), Ease::OutBounce}};
    matcher._binAnimator = hatch.Add<Animator>()
                               .Add("Shut", Clip())
                               .AddOneShot("open", Clip::Once(0.7f).Stretch("Hinge0", swing).Stretch("Hinge1", swing));
    matcher._popParticleSystem = particles::Add(hatch, "Pop", particles::StarBurst({palette::Gold, palette::White}));
    // Above the lids, which have order 2.
    matcher._popParticleSystem->_order = 10;
}

void AddStreakGauge(Object& bottom)
{
    Object& dial = bottom.AddChild("Streak").SetLocalPosition({-3.75f, -7.1f, 0.5f});
    auto& gauge = dial.Add<MiniGame_DevovIvavoStreakGauge>();
    // Only the background's object is scaled. The ring and the figure are its siblings, not its
    // children, and keep their own size.
    gauge._streakBackground = AddSprite(dial, "dial", {}, 1).GetObject().SetScale(2.7f);
    gauge._arc = AddSprite(dial, "dial_ring", {}, 2);
    gauge._streakText = AddFigure(dial, {0, 0.05f, 0}, 88);
}

void AddBin(Object& root)
{
    Object& site = root.AddChild("Bin").SetLocalPosition(BinPlace).SetLayer(layer::Bin);
    auto& bin = site.Add<MiniGame_DevovIvavoBinController>();
    bin._physicBinCamera = AddCamera(site, 4, layers::Mask(layer::Bin));
    // The camera starts switched off, so the bin is not seen through it until it is enabled.
    bin._physicBinCamera->SetEnabled(false);
    auto& veil = AddSprite(site, "veil", {0, 0, 4});
    // At z = 4 the veil is the farthest thing from the bin's camera, and 500 units reach well past
    // the edges of the view.
    veil._size = Vec2(500);
    // The back at z = 3 and the front at z = -3 leave the things that fall at z = 0 between them.
    AddSprite(site, "bin_back", {0, -2.4f, 3}, 1);
    AddSprite(site, "bin_front", {0, -2.4f, -3}, 2);

    AddWall(site, "Bottom", {0, -6.6f, 0}, {0, -1, 0});
    // The inner faces enclose a shaft 7.2 units wide and 1.8 deep, open at the top. Each vector
    // has a single part that is not zero, so normalizing it gives the outward direction of that
    // wall.
    for (const Vec3 side : {Vec3(3.6f, 0, 0), Vec3(-3.6f, 0, 0), Vec3(0, 0, 0.9f), Vec3(0, 0, -0.9f)})
        AddWall(site, "Side", side, Normalized(side));
    // This is 2 + 6.6 = 8.6 units above the bottom, which leaves room to fall.
    bin._objectSpawnPosition = site.AddChild("Objects").SetLocalPosition({0.5f, 2, 0});
    bin._poofParticleTemplate = particles::Puff(palette::White);

    Object& timer = AddSprite(site, "stopwatch", {0, 4.5f, -4}, 3).GetObject();
    bin._timerImage = timer;
    // A child of the stopwatch, so the figure follows when the timer is moved or scaled.
    bin._timerText = AddFigure(timer, {0, -0.15f, 0}, 130);
    bin._warningParticleSystem = particles::Add(timer, "Warning", particles::Shockwave(palette::Red, 6));
    // The shockwave's settings are changed after it is added: it now repeats every half second for
    // as long as it plays. Its order of 2 puts it behind the stopwatch, which has 3.
    bin._warningParticleSystem->_settings.looping = true;
    bin._warningParticleSystem->_settings.duration = 0.5f;
    bin._warningParticleSystem->_order = 2;

    Object& hint = site.AddChild("Hint").SetLocalPosition({3.6f, -6.6f, -4});
    auto& hand = hint.AddChild("Hand").SetScale(2.2f).Add<SpriteRenderer>();
    hand._sprite = kit::SpriteNamed("ui/hand");
    hand._order = 4;
    // The animator sits on the parent and bobs the child "Hand", so the hint can be placed without
    // touching the clip.
    hint.Add<Animator>().Add("Tap", Clip::Looping(0.3f).Bob("Hand", {-0.15f, 0.2f, 0}));
}

Object& AddBubbles(kit::Box bar, std::string name, Color color)
{
    // Smoke supplies all the settings that are not replaced below.
    ParticleSettings bubbles = particles::Smoke(color, 7);
    bubbles.sprite = SpriteOf("bubble");
    bubbles.size = {0.15f, 0.3f};
    bubbles.lifetime = 0.8f;
    return particles::Add(bar.Root(), std::move(name), bubbles).GetObject();
}

void AddCleanlinessBar(kit::Box area)
{
    const kit::Box root = area.Area("Cleanliness").CenterOn(Align::Top, {-20, -66}, {740, 76});
    auto& bar = root.Add<MiniGame_DevovIvavoCleanlinessBar>();
    bar._canvasGroup = root.GetGroup();
    root.Shape("Rim", palette::White, Image::FullyRound);
    root.Shape("Track", palette::Night, Image::FullyRound).Stretch(7);
    // The fill and the icon start without a sprite; the bar holds a clean and a dirty one for
    // each. The left inset of 30 is the widest, and that end lies under the icon, which is added
    // later.
    const auto fill = root.Picture("Fill", {}, ImageFit::Stretch).Stretch({30, 12, 12, 12});
    bar._barForeground = fill;
    bar._barForegroundNormalSprite = SpriteOf("bar_clean");
    bar._barForegroundDirtySprite = SpriteOf("bar_dirty");
    // Both emitters are children of the fill, so they go where it goes.
    bar._bubbleCleanParticle = AddBubbles(fill, "CleanBubbles", palette::White);
    bar._bubbleDirtyParticle = AddBubbles(fill, "DirtyBubbles", palette::Earth);
    bar._icon = root.Picture("Icon", {}).CenterOn(Align::Left, {-10, 0}, {140, 140});
    bar._iconNormalSprite = SpriteOf("fish_happy");
    bar._iconDirtySprite = SpriteOf("fish_sick");

    const kit::Box pivot = root.Area("Warnings").CenterOn(Align::Right, {90, 0}, {150, 100});
    bar._warningPivot = pivot;
    // Rises from nothing to full size at half time and falls back to nothing, so a repeat joins
    // without a jump.
    bar._warningScaleCurve = {{0, 0}, {0.5f, 1}, {1, 0}};
    // The class's array sets how many signs there are. Their centres lie at 25, 75, 125 and so on,
    // so the pivot's width of 150 holds three.
    for (size_t index = 0; index < bar._warnings.size(); ++index)
        bar._warnings[index] =
            pivot.Picture("Warning", "devov_ivavo/warning").CenterOn(Align::Left, {25 + 50 * index, 0}, {44, 100});
}

void AddThunderLayer(kit::Box area, Camera& camera)
{
    auto& thunders = area.Area("Thunders").Add<MiniGame_DevovIvavoThunderManager>();
    thunders._camera = camera;
    thunders._targetScreenFactorPosition = {0.55f, 0.89f};
    // Shoots past full size to 1.2 early on, settles to 1, and has shrunk to half by the end.
    thunders._scaleAnimationCurve = {{0, 0}, {0.2f, 1.2f}, {0.8f, 1}, {1, 0.5f}};
    // A function that dresses an empty object as a bolt, not a bolt itself. It captures nothing,
    // so it can be called long after this function has returned.
    thunders._thunderTemplate = [](Object& thunder) {
        kit::Box(thunder).CenterOn(Align::Center, {}, {110, 110}).Picture("Bolt", "ui/energy");
    };
}
} // namespace

void BuildDevovIvavo(Object& object)
{
    auto& loader = object.Add<MiniGame_DevovIvavoLoader>();
    auto& game = object.Add<Manager>();
    game._loader = loader;
    Tune(loader, game);

    Object& scene = object.AddChild("Ocean").SetLayer(layer::Scenery);
    AddSea(scene, game);
    AddWave(scene, game);
    // At y = -8 the hatch and the dial, both at -7.1 within this part, start at -15.1. That is
    // below a view 19.2 units high, which ends at -9.6.
    game._bottomPart = scene.AddChild("BottomPart").SetLocalPosition({0, -8, 0});
    AddMatcher(*game._bottomPart);
    AddStreakGauge(*game._bottomPart);
    AddBin(scene);

    const minigame::Canvas screen = minigame::AddCanvas(object);
    minigame::AddSoloGoal(screen);
    AddCleanlinessBar(screen.playArea);
    // The camera reference is set in AddSea, so the sea has to be built before this line.
    AddThunderLayer(screen.playArea, *game._gameplayCamera);
}
} // namespace tov::ocean

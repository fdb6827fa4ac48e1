/*
 * Times the engine on a built island with an interface over it, against BareFrame drawing a copy
 * of the same scene. Run first takes rounds with and without thousands of inactive objects, then
 * hides the interface, adds the sea and pans the camera. The medians are reported both in
 * milliseconds and as ratios to the bare frame, which depend less on the machine's speed. The sea
 * stays in the scene, so the panning has to come last.
 */
#include "Benchmark.h"
#include "engine/BareFrame.h"
#include "engine/Engine.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Water.h"
#include "engine/render/model/Models.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"

#include <GLES3/gl3.h>

namespace tov::bench
{
namespace
{

constexpr int Columns = 25;
constexpr int Rows = 40;
// Over 1,000 tiles this makes 35,000 inactive objects, each with a model attached.
constexpr int HiddenPerTile = 35;
constexpr int Rounds = 3;
constexpr int FramesPerRound = 25;

// Times of the two halves of a frame.
struct Samples
{
    std::vector<double> logic;
    std::vector<double> whole;

    // The whole includes the logic time pushed just before it. glFinish waits for the GPU; without
    // it the sample could end while drawing was still queued.
    void TakeFrame()
    {
        logic.push_back(Milliseconds([] { Engine::Get().Step(1.0 / 30); }));
        whole.push_back(logic.back() + Milliseconds([] {
                            Renderer::Get().Draw();
                            glFinish();
                        }));
    }
};

double Median(const std::vector<double>& samples)
{
    return Percentile(samples, 0.5);
}

// Our frames and bare ones, taken by turns so that a busy machine slows them alike.
struct Comparison : Samples
{
    std::vector<double> bare;

    void TakeRound(BareFrame& bareFrame)
    {
        for (int frame = 0; frame < FramesPerRound; ++frame)
        {
            TakeFrame();
            bare.push_back(Milliseconds([&] {
                bareFrame.Draw();
                glFinish();
            }));
        }
    }

    double OverBare() const { return Median(whole) / Median(bare); }
};

// 1,000 tiles of five objects and one tween each, with an item on every fifth.
void BuildIsland(Object& island)
{
    const char* items[] = {"scenery/tree", "scenery/cottage", "scenery/cherryTree", "scenery/windmill",
                           "scenery/appleTree"};
    for (int i = 0; i < Columns * Rows; ++i)
    {
        // Integer division centres the grid: i = 26 is column 1 of row 1 and lands at x = 1 - 12 =
        // -11, z = 1 - 20 = -19.
        Object& tile = island.AddChild("Tile").SetPosition({i % Columns - Columns / 2, 0, i / Columns - Rows / 2});
        LoadModel(tile, "scenery/ground");
        tile.AddChild("Marker").AddChild("Arrow");
        Object& spawner = tile.AddChild("Spawner").SetLocalPosition({0, 0.5f, 0});
        // The last argument runs from 1 to 1.6 over seven tiles, so that neighbours do not all
        // swing alike.
        tween::Scale(spawner, 0.9f, 1 + i % 7 * 0.1f).Forever(Loop::BackAndForth);
        // Rows are a multiple of five long, so the row term is what keeps the items from lining
        // up: row 0 has them in columns 0, 5, 10 and so on, row 1 in columns 3, 8, 13.
        if ((i + i / Columns * 2) % 5 == 0)
            AttachModel(spawner, items[i / 5 % std::size(items)]);
    }
}

// 100 cards, each with a picture and a label. Yields the widgets' places on the screen.
std::vector<Box2> BuildScreen(Object& screen)
{
    screen.Add<Canvas>().SetOverlay();
    const SpritePtr icon = Models::Get().FindSprite("scenery/cottage");
    for (int i = 0; i < 100; ++i)
    {
        Object& card = screen.AddChild("Card");
        card.Add<Image>()
            .SetShape(Color::Hex(0xfff1d6), 20)
            .GetRect()
            .Pin(Align::TopLeft, {15 + i % 5 * 212, -10 - i / 5 * 95}, {200, 80});
        card.AddChild("Icon").Add<Image>().SetSprite(icon).GetRect().Pin(Align::Left, {8, 0}, {68, 68});
        Label& label = card.AddChild("Count").Add<Label>().SetText(std::to_string(1000 + i * 37)).SetFontSize(40);
        label._color = Color::Hex(0x3b2f2f);
        label.GetRect().Pin(Align::Right, {-16, 0}, {100, 44});
    }
    // A step of no duration gives the new widgets a frame to be laid out before their boxes are
    // read.
    Engine::Get().Step(0);
    std::vector<Box2> boxes;
    for (const Graphic* graphic : screen.GetAllInChildren<Graphic>())
        boxes.push_back(graphic->GetRect().ScreenBox());
    return boxes;
}

std::vector<Object*> AddHiddenObjects(Object& island)
{
    std::vector<Object*> added;
    for (Object* tile : island.Children())
    {
        for (int i = 0; i < HiddenPerTile; ++i)
        {
            // Switched off before the rock is attached, so the model starts out under an inactive
            // parent.
            added.push_back(&tile->AddChild("Corner").SetActive(false));
            AttachModel(*added.back(), "scenery/rock");
        }
    }
    return added;
}

// The same island in its sea, as a player sees it while panning.
std::vector<double> PanOverIsland(Object& island, Camera& camera)
{
    std::vector<Int2> land;
    for (const Object* tile : island.Children())
        land.emplace_back(tile->Position().x, tile->Position().z);
    World::Get().Scene().AddChild("Sea").Add<Water>().SetLand(land);
    Samples samples;
    // The five frames below zero warm up the new sea and are thrown away at frame 0, which leaves
    // 200 samples. Over those, z goes from -52 to -12.2 while x sways by up to 14.
    for (int frame = -5; frame < 200; ++frame)
    {
        camera.GetObject().SetPosition({std::sin(frame * 0.03f) * 14, 26, frame * 0.2f - 52}).SetEuler({38, 0, 0});
        if (frame == 0)
            samples = {};
        samples.TakeFrame();
    }
    return samples.whole;
}

Value::Map Run()
{
    Engine engine({.window = {.size = {540, 960}, .headless = true}});
    Object& scene = World::Get().Scene();
    Object& island = scene.AddChild("Island");
    Object& screen = scene.AddChild("Screen");
    BuildIsland(island);
    scene.AddChild("Sun").SetEuler({50, 60, 0}).Add<Light>();
    auto& camera = scene.AddChild("Camera").SetPosition({0, 72, -34}).LookAt({0, 0, -1}).Add<Camera>();
    camera._fieldOfView = 30;
    camera._shadowDistance = 120;
    // BuildScreen is an argument, so its engine step is over before BareFrame copies the camera's
    // view and the meshes.
    BareFrame bareFrame(camera, BuildScreen(screen), 46);

    Comparison plain;
    Comparison crowded;
    for (int round = 0; round < Rounds; ++round)
    {
        plain.TakeRound(bareFrame);
        // The objects are added and destroyed again within each round, so that plain and crowded
        // frames alternate and a slow spell of the machine touches both.
        const std::vector<Object*> hidden = AddHiddenObjects(island);
        crowded.TakeRound(bareFrame);
        for (Object* object : hidden)
            object->DestroyNow();
    }

    screen.SetActive(false);
    const std::vector<double> panning = PanOverIsland(island, camera);
    return {{"triangles", bareFrame.TriangleCount()},
            {"logic_ms", Median(plain.logic)},
            {"frame_ms", Median(plain.whole)},
            {"bare_gl_ms", Median(plain.bare)},
            {"over_bare_gl", plain.OverBare()},
            {"inactive_ratio", crowded.OverBare() / plain.OverBare()},
            {"inactive_logic_ms", Median(crowded.logic)},
            {"panning_ms", Median(panning)},
            {"panning_p99_ms", Percentile(panning, 0.99)}};
}

const Benchmark EngineBenchmark("engine", Run);

} // namespace
} // namespace tov::bench

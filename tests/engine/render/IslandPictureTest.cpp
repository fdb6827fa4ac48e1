/*
 * Lays out a small island from recipe models, photographs it and judges the pictures by their
 * average brightness. Tiles and scenery hang under one scene object, and the cells that got a tile
 * are also handed to the water as its land. One camera, sun and atmosphere serve for the whole
 * test and are changed between screenshots, so each picture depends on the settings left by the
 * steps before it.
 */
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Water.h"
#include "engine/render/model/Models.h"
#include "support/Stage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tov
{
namespace
{

constexpr float GrassHeight = 0.55f;

Model TileModel(const std::string& top, float height)
{
    // Doubled braces are fmt's escape for literal ones. The coloured cap is 0.12 thick and rests
    // on the earth, so a tile of height 0.55 is 0.43 of earth under 0.12 of grass. A height must
    // stay above 0.12 to leave the lower box any thickness.
    constexpr auto Recipe =
        R"([{{"box": [1,{0},1], "color": "earth"}}, {{"box": [1,0.12,1], "at": [0,{0},0], "color": "{1}"}}])";
    return Models::Get().Build(Value::Parse(fmt::format(Recipe, height - 0.12f, top)));
}

void BuildGround(Object& island, Water& water)
{
    const Model grass[] = {TileModel("grass", GrassHeight), TileModel("grass*0.965", GrassHeight)};
    const Model path = TileModel("sand", GrassHeight);
    const Model hill = TileModel("grass", GrassHeight + 0.6f);
    const Model beach = TileModel("sand", 0.18f);
    std::vector<Int2> land;
    for (int x = -7; x <= 7; ++x)
    {
        for (int z = -7; z <= 7; ++z)
        {
            const float distance = glm::length(Vec2(x, z));
            if (distance > 6.4f)
                continue;
            const bool isPath = (x == 0 && z <= 0) || (z == 0 && std::abs(x) < 4);
            const bool isHill = glm::distance(Vec2(x, z), {2, 3}) < 1.5f;
            // The order of the tests matters: (0, -6) is on the path's line but 6 from the middle,
            // so it becomes beach. Masking with 1 also suits negative sums, where % 2 could give
            // -1 and index outside the array.
            const Model& model = distance > 5.2f ? beach : isPath ? path : isHill ? hill : grass[(x + z) & 1];
            Object& tile = island.AddChild("Tile").SetPosition({x, 0, z});
            AttachModel(tile, model);
            // Comparing addresses works because model refers to one of the locals above and is no
            // copy. Only plain grass tiles with an even x + z get flowers.
            if (&model == &grass[0])
                LoadModel(tile, "scenery/flowers").SetLocalPosition({0, GrassHeight, 0}).SetLocalEuler({0, x * 70, 0});
            land.emplace_back(x, z);
        }
    }
    water.SetLand(land);
}

void BuildScenery(Object& island)
{
    const std::tuple<const char*, Vec3, float> items[] = {
        {"windmill", {2, 0.6f, 3}, 200},
        {"cottage", {2.4f, 0, -1.6f}, 270},
        {"cottage", {-2, 0, 1.4f}, 180},
        {"cherryTree", {0.3f, 0, 1.4f}, 0},
        {"cherryTree", {-3.6f, 0, -1.3f}, 90},
        {"appleTree", {-2.3f, 0, -1.6f}, 40},
        {"tree", {-3, 0, 3.2f}, 0},
        {"appleTree", {-4, 0, 1.9f}, 170},
        {"tree", {-1.4f, 0, 4}, 250},
        {"pine", {4.2f, 0, 1.8f}, 0},
        {"pine", {4.6f, 0, 0.3f}, 30},
        {"pine", {0.2f, 0, 4.6f}, 60},
        {"fox", {0, 0, -2.6f}, 200},
        {"rock", {3, -0.37f, -5}, 0},
        {"rock", {-5, -0.37f, -3}, 120},
        {"pier", {0, -GrassHeight, -7.4f}, 0},
        {"boat", {1.2f, -GrassHeight, -8.2f}, 160},
    };
    // Table heights count from the grass top: 0.6 lifts the windmill onto the hill, -0.37 lowers
    // the rocks to the beach at 0.18, and -GrassHeight puts pier and boat at 0.
    for (const auto& [name, place, yaw] : items)
        LoadModel(island, std::string("scenery/") + name)
            .SetPosition(place + Vec3(0, GrassHeight, 0))
            .SetEuler({0, yaw, 0});
}

float Brightness(const Picture& picture)
{
    double sum = 0;
    for (size_t green = 1; green < picture.pixels.size(); green += 4)
        sum += picture.pixels[green];
    return static_cast<float>(sum / (picture.width * picture.height * 255));
}

TEST(IslandPicture, ByDayFromTheShoreAndByNight)
{
    test::Stage stage;
    Object& island = stage.Scene();
    BuildGround(island, island.AddChild("Sea").Add<Water>());
    BuildScenery(island);
    auto& sun = island.AddChild("Sun").SetEuler({50, 85, 0}).Add<Light>();
    Atmosphere& atmosphere = island.Add<Environment>()._atmosphere;
    atmosphere.fog = true;
    auto& camera = island.AddChild("Camera").SetPosition({-15, 27, -28}).LookAt({0, 0, 0}).Add<Camera>();
    camera._fieldOfView = 30;
    camera._backdrop = Backdrop::Sky;
    stage.Wait(2);
    EXPECT_GT(Brightness(stage.Screenshot("engine/island")), 0.6f);

    camera._fieldOfView = 60;
    camera.GetObject().SetPosition({-1.4f, 2.6f, -7.5f}).LookAt({0.6f, 1.4f, 0});
    const float day = Brightness(stage.Screenshot("engine/island-close"));

    sun._color = Color::Hex(0x9db8ff);
    sun._intensity = 0.5f;
    atmosphere.ambient = {0.25f, 0.29f, 0.48f};
    atmosphere.lampGlow = {1, 0.62f, 0};
    atmosphere.fogColor = Color::Hex(0x27407a);
    atmosphere.skyBlend = 1;
    // The camera has not moved since the day picture, so only the lighting differs. The limit is
    // relative: a day of 0.5 asks for a night below 0.3.
    EXPECT_LT(Brightness(stage.Screenshot("engine/island-night")), day * 0.6f);
}

} // namespace
} // namespace tov

/*
 * Feeds short JSON recipes to the model builder and checks the geometry, part tree, colours and
 * error texts that come out. A helper files each recipe under the name "test", beside a two-colour
 * palette and a reusable "post", and the builder fetches them by name through a callback. Solid
 * shapes are checked by the volume they enclose, which shows up holes and inward faces alike. One
 * test instead builds the recipes in the game's content folder.
 */
#include "engine/render/model/Recipe.h"
#include "core/Files.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{

Model Build(std::string_view json)
{
    const Value recipes = Value::Map{
        {"palette", Value::Parse(R"({"red": "#ff0000", "blue": "#0000ff"})")},
        {"post", Value::Parse(R"({"part": "Post", "box": 1, "color": "red*0.5"})")},
        {"test", Value::Parse(json)},
    };
    return BuildModel("test", [&](const std::string& name) { return recipes[name]; });
}

// Comes out right only for a closed surface whose faces all look outwards.
float VolumeOf(const Model& model)
{
    float volume = 0;
    for (const Model::Piece& piece : model.Pieces())
    {
        for (const Face& face : piece.mesh->faces)
        {
            // Measured from a point off every axis, so that no missing face can go unnoticed.
            const auto corner = [&](uint32_t i) { return piece.mesh->positions[face.corners[i]] - Vec3(3, 5, 7); };
            // Fans the face out from its first corner, so a quad gives two triangles, at i = 2 and
            // 3. Each adds the signed volume of a tetrahedron, and the choice of apex cancels out
            // only over a closed surface. The piece's matrix is not applied, so the volume is that
            // of the mesh in its own space.
            for (uint32_t i = 2; i < face.cornerCount; ++i)
                volume += glm::dot(corner(0), glm::cross(corner(i - 1), corner(i))) / 6;
        }
    }
    return volume;
}

MATCHER_P(IsNear, expected, "")
{
    *result_listener << "is " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, expected) < 1e-4f;
}

TEST(Recipe, ShapesAreClosedAndFaceOutwards)
{
    // The volumes are worked out by hand. The half torus matches a six-sided tube: a section of
    // 0.65 along a centre line of 2 * Pi gives 4.08. The rod matches a square section of area 2
    // over a length of 2. The negative scale must still give +6, so mirroring may not turn the
    // faces inwards. The last case is 2 * 3 unit boxes, doubled by the mirror.
    const std::pair<const char*, float> cases[] = {
        {R"("box": [1,2,3])", 6},
        {R"("box": [1,2,3], "scale": [-1,1,1])", 6},
        {R"("box": 2, "bevel": 0.05)", 7.98f},
        {R"("roof": [1,2,3])", 3},
        {R"("roof": [1,2,3], "ridge": 0)", 2},
        {R"("cylinder": [1,2], "sides": 64)", 2 * Pi},
        {R"("cylinder": [1,2], "sides": 64, "arc": 270)", 1.5f * Pi},
        {R"("cone": [1,3], "sides": 64)", Pi},
        {R"("lathe": [0,3, 1,0], "sides": 64)", Pi},
        {R"("ball": 1, "sides": 48)", 4 * Pi / 3},
        {R"("dome": 1, "sides": 48)", 2 * Pi / 3},
        {R"("torus": [2,0.5], "sides": 64, "arc": 180)", 4.08f},
        {R"("rod": [0,0,0, 1,0,0, 2,0,0], "radius": 1)", 4},
        {R"("extrude": [0,0, 2,0, 2,1, 1,1, 1,2, 0,2], "depth": 2)", 6},
        {R"("slab": [0,2, 1,2, 1,1, 2,1, 2,0, 1,0, 0,0], "depth": 2)", 6},
        {R"("box": 1, "at": [2,0,0], "repeat": [[2, 2,0,0], [3, 0,2,0]], "mirror": "x", "part": "P")", 12},
    };
    // The tolerance of 1.2% leaves room for flat sides: a 64-sided prism inside a round cylinder
    // holds about 0.16% less.
    for (const auto& [keys, volume] : cases)
        EXPECT_NEAR(VolumeOf(Build(std::string(R"({"color": "red", )") + keys + "}")), volume, volume * 0.012f) << keys;
}

TEST(Recipe, MirroredPartsPivotInPlaceWithTheirShapesMirrored)
{
    const Model model = Build(R"({"color": "red", "scale": 2, "shapes": [
        {"box": 1},
        {"part": ["Right", "Left"], "at": [1,1,0], "turn": [0,0,90], "mirror": "x", "shapes": [{"box": 1, "at": [1,0,0]}]},
        {"part": "Seat", "at": [0,0,1], "ring": 4, "hidden": true}]})");

    const std::vector<ModelPart>& parts = model.root.children;
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[1].name, "Left");
    EXPECT_THAT(parts[1].position, IsNear(Vec3(-2, 2, 0)));
    EXPECT_THAT(parts[1].rotation * Vec3(0, 0, 1), IsNear(Vec3(0, 0, 1)));
    const Model::Piece left = model.Pieces()[2];
    // Pieces run from the root's own mesh through Right to Left. Right's box has its centre at (1,
    // 0.5, 0), which the quarter turn takes to (-0.5, 1), the offset to (0.5, 2) and the scale to
    // (1, 4); Left must be its mirror image at x = -1.
    EXPECT_THAT(left.mesh->bounds.Transformed(left.matrix).Center(), IsNear(Vec3(-1, 4, 0)));
    EXPECT_EQ(parts[3].name, "Seat1");
    // The second of four copies stands a quarter turn on from (0, 0, 1), at (1, 0, 0), and the
    // root's scale of 2 doubles that.
    EXPECT_THAT(parts[3].position, IsNear(Vec3(2, 0, 0)));
    EXPECT_TRUE(parts[3].hidden);
}

TEST(Recipe, AUsedRecipeKeepsItsPartsAndShadesWhenRecoloured)
{
    const Model model = Build(R"({"use": "post", "recolor": {"red": "blue"}})");
    const Mesh& mesh = *model.root.children.at(0).mesh;
    const Surface& surface = mesh.faces[0].surface;
    // The "*0.5" of the post's colour is kept apart as the shade, so swapping red for blue gives
    // the full palette blue, and the slot takes the new colour's name.
    EXPECT_EQ(surface.color, Color::Hex(0x0000ff));
    EXPECT_EQ(surface.shade, 0.5f);
    EXPECT_EQ(mesh.slots[surface.slot], "blue");
}

TEST(Recipe, WeightsMoveOnlyTheirOwnShapes)
{
    const Model model = Build(R"({"color": "red", "shapes": [
        {"box": 1}, {"box": 1, "at": [0,2,0], "morph0": {"scale": [1,3,1]}, "morph1": {"at": [4,0,0]}}, {"box": 1}]})");
    Mesh mesh = model.root.mesh->Morphed({0.5f, 1});
    mesh.Finish();
    // Half of the first morph stretches the middle box to twice its height from its own base, so
    // it spans 2 to 4 in y. The whole second morph adds 4 to its x, giving 3.5 to 4.5. The two
    // plain boxes stay put and hold the minimum.
    EXPECT_THAT(mesh.bounds.min, IsNear(Vec3(-0.5f, 0, -0.5f)));
    EXPECT_THAT(mesh.bounds.max, IsNear(Vec3(4.5f, 4, 0.5f)));
}

TEST(Recipe, EveryModelOfTheGameBuilds)
{
    const std::filesystem::path folder = ProgramFolder() / "../content/models";
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder))
    {
        const std::string name = file.path().lexically_relative(folder).replace_extension();
        // A recipe's name is its path below the folder without the extension. The palette and the
        // recipes under "bits/" are not built on their own here.
        if (file.is_regular_file() && name != "palette" && !name.starts_with("bits/"))
            EXPECT_NO_THROW(BuildModel(name, RecipesIn(folder)));
    }
}

TEST(Recipe, ErrorsNameTheRecipeAndTheNode)
{
    // Nodes are counted from 1, so the second array entry is "node 2", and the trail also runs on
    // into a used recipe, as in "node 1 > post". Each expected text is only a part of the message.
    // The repeat of 1e9 must be refused, not attempted.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{}, {"shapes": [{"box": 1, "colour": "red"}]}])", "test > node 2 > node 1: unknown key \"colour\""},
        {R"({"box": 1, "color": "mauve"})", "test: unknown colour \"mauve\""},
        {R"({"box": 1})", "needs a \"color\""},
        {R"({"box": [1,2], "color": "red"})", "\"box\" must be"},
        {R"({"box": 1, "ball": 1})", "one shape at most"},
        {R"([{"use": "post", "recolor": {"red": "grey"}}])", "test > node 1 > post: unknown colour \"grey\""},
        {R"({"use": "gate"})", "no recipe \"gate\""},
        {R"({"use": "test"})", "use itself"},
        {R"({"part": ["A", "B"], "ring": 3})", "one for each copy"},
        {R"({"repeat": [1e9, 1,0,0]})", "\"repeat\" must be"},
    };
    for (const auto& [json, message] : cases)
        EXPECT_THAT([&] { Build(json); }, testing::ThrowsMessage<RecipeError>(testing::HasSubstr(message)));
}

} // namespace
} // namespace tov

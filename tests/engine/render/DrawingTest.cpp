/*
 * Draws small scenes off a real GL context and compares single pixels with the expected colours.
 * Most tests set up meshes and sprites, then ask ColorAt for a world point, which captures a whole
 * new frame on every call. That matters where frames are counted or a picture is kept from one
 * frame to the next. Models mostly glow, so that their colours come out unshaded and can be
 * compared directly. Triangle counters show work that pixels cannot, such as a world left undrawn
 * beneath a cover.
 */
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VertexStream.h"
#include "engine/render/VisibilityWatcher.h"
#include "engine/render/Water.h"
#include "engine/render/model/Models.h"
#include "support/Stage.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace tov
{
namespace
{

constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};
constexpr Color Blue{0, 0, 1};
constexpr Color Black{0, 0, 0};

// Compares all four channels as one distance, so the tolerance of 0.04, about 10 steps of 255, is
// shared among them and alpha counts too.
MATCHER_P(Shows, expected, "")
{
    const Color off = arg - expected;
    *result_listener << "is " << arg.r << ", " << arg.g << ", " << arg.b << ", " << arg.a;
    return glm::length(Vec4(off.r, off.g, off.b, off.a)) < 0.04f;
}

// A camera at z = -10 sees 30 pixels to the unit, with the origin in the middle.
class Drawing : public testing::Test, public test::Stage
{
protected:
    Drawing() : Stage({270, 480}) {}

    // Used for the fixture's own camera and again by tests that stack or swap cameras. Half a
    // height of 8 over 480 pixels gives the 30 pixels to the unit, and a view from -4.5 to 4.5
    // across.
    Camera& AddCamera()
    {
        auto& added = Scene().AddChild("Camera").SetPosition({0, 0, -10}).Add<Camera>();
        added._orthographic = true;
        added._halfHeight = 8;
        added._background = Black;
        return added;
    }

    MeshRenderer& AddMesh(std::string_view json, Vec3 place = {})
    {

        Object& object = Scene().AddChild("Mesh").SetPosition(place);
        AttachModel(object, Models::Get().Build(Value::Parse(json)));
        return object.Require<MeshRenderer>();
    }

    SpriteRenderer& AddSprite(Color color, Vec3 place, int order = 0)
    {
        auto& sprite = Scene().AddChild("Sprite").SetPosition(place).Add<SpriteRenderer>();
        sprite._sprite = Sprite::Of(Picture(2, 2, color));
        sprite._size = Vec2(2);
        sprite._order = order;
        return sprite;
    }

    // Draws a frame without advancing the stage. The pixel is found through the fixture's first
    // camera even if another one draws, so the other must share its view. Screen y counts from the
    // bottom and picture rows from the top: a point at y = 4 has pixel y 360 and row 480 - 1 - 360
    // = 119.
    Color ColorAt(Vec3 point)
    {
        const Picture picture = Renderer::Get().Capture();
        const Int2 pixel(camera.WorldToScreen(point));
        return picture.At(pixel.x, picture.height - 1 - pixel.y);
    }

    Camera& camera = AddCamera();
};

TEST_F(Drawing, ConversionsAgreeWithWhatIsDrawn)
{
    const Vec3 place(1, 2, 3);
    AddMesh(R"({"ball": 0.4, "color": "#ff0000", "glow": 1})", place);
    camera.GetObject().SetPosition({4, 7, -6}).SetEuler({30, -15, 10});
    for (const bool orthographic : {true, false})
    {
        camera._orthographic = orthographic;
        // Keeps the depth in z, which ScreenToWorld needs to find the way back to the same point.
        const Vec3 onScreen = camera.WorldToScreen(place);
        const Ray ray = camera.ScreenRay(onScreen);
        EXPECT_THAT(ColorAt(place), Shows(Red));
        EXPECT_LT(glm::distance(camera.ScreenToWorld(onScreen), place), 1e-3f);
        // Holds because the ray's direction has unit length, so a distance can be used as the
        // ray's parameter.
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, place)), place), 1e-3f);
    }
}

// Faces share their corners on the way to the driver, and each keeps its own colour; a ball has more faces than
// corners.
TEST_F(Drawing, EveryFaceShowsItsOwnColour)
{
    for (const std::string_view shape : {R"("cylinder": [3,4], "sides": 5)", R"("ball": 3, "sides": 6)"})
    {
        // Doubled braces come out of the formatter as single ones, and the lone pair takes the
        // shape.
        MeshRenderer& renderer = AddMesh(fmt::format(
            R"({{{}, "glow": 1, "turn": [20,30,0], "stripes": ["#ff0000", "#00ff00", "#0000ff"]}})", shape));
        const Picture picture = Renderer::Get().Capture();
        const Mat4& matrix = renderer.GetObject().WorldMatrix();
        int seen = 0;
        for (const Face& face : renderer._mesh->faces)
        {
            Vec3 center(0);
            for (uint32_t i = 0; i < face.cornerCount; ++i)
                center += renderer._mesh->positions[face.corners[i]] / float(face.cornerCount);
            const Vec3 normal = glm::normalize(Vec3(matrix * Vec4(face.normal, 0)));
            // The camera looks along +z, so faces turned to it have a negative z. Those nearly
            // edge-on are skipped as well, for their centre may fall on a neighbour's pixel.
            if (normal.z > -0.35f)
                continue;
            const Int2 pixel(camera.WorldToScreen(Vec3(matrix * Vec4(center, 1))));
            EXPECT_THAT(picture.At(pixel.x, picture.height - 1 - pixel.y), Shows(face.surface.color)) << shape;
            ++seen;
        }
        // Guards against a loop that skipped every face and so proved nothing.
        EXPECT_GE(seen, 2) << shape;
        // The old shape has to be gone before the next is drawn in the same place.
        renderer.GetObject().Destroy();
        Step();
    }
}

TEST_F(Drawing, SpritesSortByOrderThenDistanceAndHideBehindMeshes)
{
    SpriteRenderer& near = AddSprite(Red, {0, 0, 1});
    SpriteRenderer& far = AddSprite(Green, {0, 0, 2});
    // With equal orders the nearer sprite covers the farther one. A higher order then beats
    // distance, and at half alpha the green mixes evenly with the red below it.
    EXPECT_THAT(ColorAt({}), Shows(Red));
    far._order = 1;
    EXPECT_THAT(ColorAt({}), Shows(Green));
    far._color.a = 0.5f;
    EXPECT_THAT(ColorAt({}), Shows(Color{0.5f, 0.5f, 0}));
    near.GetObject().SetActive(false);
    EXPECT_THAT(ColorAt({}), Shows(Color{0, 0.5f, 0}));
    // The ball stands at z = 0, before the sprite at 2. Depth against meshes counts even for a
    // sprite with a higher order.
    AddMesh(R"({"ball": 0.5, "color": "#0000ff", "glow": 1})");
    EXPECT_THAT(ColorAt({}), Shows(Blue));
}

TEST_F(Drawing, AnArcShowsOnlyItsSlice)
{
    // The slice takes in both points above the middle and ends on the right side, somewhere
    // between y = 0.3 and -0.3.
    AddSprite(Red, {})._arc = SpriteRenderer::Arc{90, -180};
    EXPECT_THAT(ColorAt({-0.8f, 0.8f, 0}), Shows(Red));
    EXPECT_THAT(ColorAt({0.8f, 0.3f, 0}), Shows(Red));
    EXPECT_THAT(ColorAt({0.8f, -0.3f, 0}), Shows(Black));
}

TEST_F(Drawing, StackedCamerasDrawTheirOwnLayersByDepth)
{
    AddMesh(R"({"ball": 3, "color": "#0000ff", "glow": 1})");
    // Stands behind the ball, yet shows through the upper camera, which draws later and is not
    // held back by the depth of what the lower one drew.
    AddSprite(Red, {0, 0, 20}).GetObject().SetLayer(3);
    Camera& above = AddCamera();
    above._layers = 1 << 3;
    // Without a backdrop of its own it leaves the lower camera's picture standing, which is why
    // the ball still shows at x = 2, beside the sprite.
    above._backdrop = Backdrop::None;
    above._depth = 1;
    camera._layers = 1;
    EXPECT_THAT(ColorAt({}), Shows(Red));
    EXPECT_THAT(ColorAt({2, 0, 0}), Shows(Blue));
    // Now it draws first, and the other camera paints its background and ball over it.
    above._depth = -1;
    EXPECT_THAT(ColorAt({}), Shows(Blue));
}

TEST_F(Drawing, MaterialsRepaintSlotsAndFadeWithoutShowingInsides)
{
    // The small white ball is placed twice: inside the big one, where it must stay hidden, and 4
    // above it, where it has no slot and so keeps its colour.
    MeshRenderer& mesh = AddMesh(R"({"glow": 1, "shapes": [
        {"ball": 2, "color": "#ff0000", "slot": "skin"}, {"ball": 1, "at": [[0,0,0], [0,4,0]], "color": "#ffffff"}]})");
    mesh._material = MakeMaterial({.paints = {{"skin", Green}}});
    EXPECT_THAT(ColorAt({}), Shows(Green));
    EXPECT_THAT(ColorAt({0, 4, 0}), Shows(Color{}));
    mesh._material->emission = Blue;
    mesh._color.a = 0.5f;
    // Green plus the blue emission is (0, 1, 1), and half of that over black gives the expected
    // colour. A white ball showing through from within would add red.
    EXPECT_THAT(ColorAt({}), Shows(Color{0, 0.5f, 0.5f}));
}

TEST_F(Drawing, ShadowsFallAwayFromTheSunAlsoFromOutOfSight)
{
    // Looks straight down, so x runs across the screen and z up it. The tower at x = -7 is outside
    // the view, which ends at -4.5.
    camera.GetObject().SetPosition({0, 30, 0}).SetEuler({90, 0, 0});
    Scene().AddChild("Sun").SetEuler({45, 90, 0}).Add<Light>();
    AddMesh(R"({"box": [40,1,40], "color": "#808080"})", {0, -1, 0});
    MeshRenderer& tower = AddMesh(R"({"box": [1,8,2], "color": "#ff0000"})", {-7, 0, 0});
    // The sun shines towards +x at 45 degrees, so a tower 8 high throws a shadow about 8 long:
    // from -7 it covers x = 0 but not x = 3. The tower is 2 wide, so z = 2 stays lit.
    const Color lit = ColorAt({3, 0, 0});
    EXPECT_LT(ColorAt({0, 0, 0}).r, lit.r * 0.75f);
    EXPECT_THAT(ColorAt({0, 0, 2}), Shows(lit));
    tower._castsShadow = false;
    EXPECT_THAT(ColorAt({0, 0, 0}), Shows(lit));
    tower._castsShadow = true;
    tower.GetObject().SetPosition({-7, 0, 5});
    EXPECT_THAT(ColorAt({0, 0, 0}), Shows(lit));
    EXPECT_LT(ColorAt({0, 0, 5}).r, lit.r * 0.75f);
    // Repeated on purpose to be drawn again: the shadow must also hold in a second frame where
    // nothing has moved.
    EXPECT_LT(ColorAt({0, 0, 5}).r, lit.r * 0.75f);

    // On the sun's side of the view, its shadow falls out of sight and it is not drawn into the map at all.
    const int64_t before = VertexStream::DrawnForShadows().triangles;
    ColorAt({});
    const int64_t withTower = VertexStream::DrawnForShadows().triangles - before;
    tower.GetObject().SetPosition({10, 0, 5});
    ColorAt({});
    // The counter keeps growing, so both earlier amounts are taken off to leave the last frame
    // alone. Readings of 100, 130 and 150, say, would mean 30 triangles with the tower's shadow in
    // sight and 20 without it.
    EXPECT_LT(VertexStream::DrawnForShadows().triangles - before - withTower, withTower);
}

TEST_F(Drawing, TheShoreFollowsTheLandAndFogHidesIt)
{
    camera.GetObject().SetPosition({0, 30, 0}).SetEuler({90, 0, 0});
    Scene().AddChild("Sun").SetEuler({60, 0, 0}).Add<Light>();
    auto& water = Scene().AddChild("Sea").Add<Water>();
    water.SetLand({{2, 5}});
    EXPECT_THAT(ColorAt({2, 0, 5}), Shows(water._foam));
    EXPECT_LT(ColorAt({2, 0, -5}).r, 0.45f);
    // Replaces the old land rather than adding to it, and the foam has to move along.
    water.SetLand({{2, -5}});
    EXPECT_THAT(ColorAt({2, 0, -5}), Shows(water._foam));
    // The water is 30 below the camera, past the fog's end at 25, so nothing but the fog's colour
    // is left.
    Scene().Add<Environment>()._atmosphere = {.fog = true, .fogColor = Red, .fogStart = 5, .fogEnd = 25};
    EXPECT_THAT(ColorAt({2, 0, -5}), Shows(Red));
}

TEST_F(Drawing, AnOffScreenPictureKeepsItsAlphaAndStaysUprightThroughPng)
{
    AddSprite(Green.WithAlpha(0.5f), {0, 6, 0});
    camera._background = {0, 0, 0, 0};
    // Sixteen pixels for 16 units make one pixel to the unit. The sprite spans y from 5 to 7,
    // which is rows 1 and 2 from the top; upside down it would land in row 13, which must be
    // empty.
    camera._target = std::make_shared<RenderTexture>(16, 16);
    // A disabled camera takes no part in the frames, so the picture comes from the explicit call
    // below.
    camera.SetEnabled(false);
    camera.Render();
    const std::string png = camera._target->Read().ToPng();
    const Picture picture = Picture::Decode(png).value();
    // The colour has to come back as full green with half alpha, not darkened by its alpha.
    EXPECT_THAT(picture.At(8, 2), Shows(Green.WithAlpha(0.5f)));
    EXPECT_EQ(picture.At(8, 13).a, 0);
    // A file cut in half must give no picture rather than a partly filled one.
    EXPECT_FALSE(Picture::Decode(png.substr(0, png.size() / 2)));
}

TEST_F(Drawing, AModelsSpriteCanFirstBeDrawnInTheMiddleOfAFrame)
{
    AddMesh(R"({"ball": 1, "color": "#0000ff", "glow": 1})", {0, 5, 0});
    AddSprite(Red, {0, -5, 0}, 1);
    SpriteRenderer& icon = AddSprite({}, {});
    // The icon is first needed while the frame is being drawn, between the mesh and the red sprite
    // of a higher order. Drawing the model into its texture must not disturb either of them.
    icon._sprite = Models::Get().FindSprite("scenery/pine", 64);
    const Picture picture = Renderer::Get().Capture();
    // Rows count from the top: y = 5 is row 240 - 5 × 30 = 90, and y = -5 is row 390.
    EXPECT_THAT(picture.At(135, 90), Shows(Blue));
    EXPECT_THAT(picture.At(135, 390), Shows(Red));
    EXPECT_GT(picture.At(135, 240).g, picture.At(135, 240).r + 0.2f);
    EXPECT_EQ(icon._sprite->texture->Read().At(2, 2).a, 0);
    // A name that climbs out of its folder finds nothing, even where it leads back to a model that
    // exists.
    EXPECT_FALSE(Models::Get().FindSprite("../models/scenery/pine"));
}

// The driver holds a drawn texture's pixels, so those that its source can give again are asked for anew when read or
// drawn after a long while, once idle textures hold more than they may; a written texture keeps its own.
TEST_F(Drawing, ATextureDrawnFromItsSourceAsksForItAgainOnlyWhenReadOrIdleUnlessWrittenTo)
{
    // Counts the calls to the source, which shows when the texture had to fetch its pixels again.
    int asked = 0;
    auto texture = std::make_shared<Texture>(2, 2, [&] {
        ++asked;
        return Picture(2, 2, Red);
    });
    SpriteRenderer& sprite = AddSprite({}, {});
    sprite._sprite = Sprite::Of(texture);
    EXPECT_THAT(ColorAt({0.5f, -0.5f, 0}), Shows(Red));
    EXPECT_THAT(ColorAt({0.5f, -0.5f, 0}), Shows(Red));
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(texture->Read().At(1, 1), Shows(Red));
    // Drawing left no copy outside the driver, so reading has to ask a second time.
    EXPECT_EQ(asked, 2);
    size_t forgotten = 0;
    for (int frame = 0; frame < 300; ++frame)
        forgotten += Texture::ForgetIdle();
    // Being idle is not enough: under the default allowance nothing is dropped, and the next draw
    // asks for nothing.
    EXPECT_EQ(forgotten, 0);
    EXPECT_THAT(ColorAt({0.5f, -0.5f, 0}), Shows(Red));
    EXPECT_EQ(asked, 2);
    for (int frame = 0; frame < 300; ++frame)
        forgotten += Texture::ForgetIdle(0);
    // With an allowance of 0 the idle texture goes. It holds 2 × 2 pixels of 4 bytes, hence at
    // least 16.
    EXPECT_GE(forgotten, 16);
    EXPECT_THAT(ColorAt({0.5f, -0.5f, 0}), Shows(Red));
    EXPECT_EQ(asked, 3);

    const std::array<uint8_t, 4> green{0, 255, 0, 255};
    texture->Write(0, 0, 1, 1, green.data());
    // Taken after the write, since the write itself may ask the source for the other pixels.
    const int askedForTheWrite = asked;
    for (int frame = 0; frame < 300; ++frame)
        Texture::ForgetIdle(0);
    // Texel (0, 0) is at the top left of the sprite and (1, 1) at the bottom right. The written
    // texel and its untouched neighbour must both outlast the idle frames, with no new call to the
    // source.
    EXPECT_THAT(ColorAt({-0.5f, 0.5f, 0}), Shows(Green));
    EXPECT_THAT(ColorAt({0.5f, -0.5f, 0}), Shows(Red));
    EXPECT_THAT(texture->Read().At(0, 0), Shows(Green));
    EXPECT_THAT(texture->Read().At(1, 1), Shows(Red));
    EXPECT_EQ(asked, askedForTheWrite);
}

TEST_F(Drawing, TheOverlayCanClipAndBlurWhatIsBelowIt)
{
    // Covers x from -20 to 0, so the picture is red on the left with a sharp edge down the middle.
    AddSprite(Red, {-10, 0, 0})._size = Vec2(20);
    Renderer::Get().Overlay.Add(*this, [](QuadBatch& batch) {
        batch.SetStyle({&Renderer::Get().BlurredFrame(batch, 48)});
        // Leaves the lower half of the screen, as y counts from the bottom. The first check above
        // it must find the plain frame.
        batch.SetClip(Box2{{0, 0}, {270, 240}});
        batch.AddRect({{0, 0}, {270, 480}}, {{0, 0}, {1, 1}}, {});
    });
    EXPECT_THAT(ColorAt({0.4f, 4, 0}), Shows(Black));
    // A point 12 pixels beyond the edge gets a share of red from the blur, less than half.
    EXPECT_NEAR(ColorAt({0.4f, -4, 0}).r, 0.35f, 0.15f);
    // Close to the border of the screen the blur must not mix in black from outside it.
    EXPECT_THAT(ColorAt({-4.3f, -4, 0}), Shows(Red));
}

TEST_F(Drawing, WhatABlurredCoverHidesStandsStillUntilItGoes)
{
    struct Cover : Component
    {
    };
    MeshRenderer& ball = AddMesh(R"({"ball": 2, "color": "#ff0000", "glow": 1})");
    Cover& cover = Scene().AddChild("Cover").Add<Cover>();
    bool opaque = true;
    Renderer::Get().Overlay.Add(*this, [&](QuadBatch& batch) {
        if (!cover.IsLive())
            return;
        // Passing the cover says that it hides the frame entirely, so the blurred picture may be
        // kept for as long as it stands. With null the world beneath is drawn as usual.
        batch.SetStyle({&Renderer::Get().BlurredFrame(batch, 8, opaque ? &cover : nullptr)});
        batch.AddRect({{0, 0}, {270, 480}}, {{0, 0}, {1, 1}}, {});
    });
    // The triangles of a frame's meshes and quads.
    const auto drawn = [](auto look) {
        const size_t before = VertexStream::Drawn().triangles;
        look();
        return VertexStream::Drawn().triangles - before;
    };
    const Vec3 middle{0, 0, 0};
    const Vec3 aside{-3, 0, 0};

    const size_t withTheBall = drawn([&] { EXPECT_GT(ColorAt(middle).r, 0.9f); });
    // Moves the ball beneath the cover, where the kept picture must go on showing it in the
    // middle.
    ball.GetObject().SetPosition(aside);
    const size_t underTheCover = drawn([&] {
        EXPECT_GT(ColorAt(middle).r, 0.9f);
        EXPECT_LT(ColorAt(aside).r, 0.1f);
    });
    // Holds even though two frames were drawn under the cover and just one before it, so the ball
    // cannot have been drawn again.
    EXPECT_LT(underTheCover, withTheBall);

    // A cover that begins to fade still shows what it covered, and the frame after it draws the world again.
    opaque = false;
    EXPECT_GT(ColorAt(middle).r, 0.9f);
    EXPECT_LT(ColorAt(middle).r, 0.1f);
    EXPECT_GT(ColorAt(aside).r, 0.5f);

    // Taken again, it is left at once.
    opaque = true;
    ball.GetObject().SetPosition(middle);
    // Drawn for its effect alone: the cover takes a picture with the ball in the middle.
    ColorAt(middle);
    ball.GetObject().SetPosition(aside);
    cover.SetEnabled(false);
    EXPECT_GT(ColorAt(aside).r, 0.9f);
    EXPECT_LT(ColorAt(middle).r, 0.1f);
}

TEST_F(Drawing, ACoverBlursAnewAfterFramesThatWereNotDrawnOrOverOtherCameras)
{
    struct Cover : Component
    {
    };
    // One drawn by a camera, over the meshes that it sees.
    struct CoverInTheWorld : Drawable
    {
        void Draw(DrawContext& context) override
        {
            // Without this the meshes in front of the quad's plane would cut through it.
            context.batch.SetDepthTest(false);
            context.batch.SetStyle({&Renderer::Get().BlurredFrame(context.batch, 8, this)});
            // In world units, exactly the view of the fixture's camera.
            context.batch.AddRect({{-4.5f, -8}, {4.5f, 8}}, {{0, 0}, {1, 1}}, {});
        }
    };
    MeshRenderer& ball = AddMesh(R"({"ball": 2, "color": "#ff0000", "glow": 1})");
    Cover& cover = Scene().AddChild("Cover").Add<Cover>();
    Renderer::Get().Overlay.Add(*this, [&](QuadBatch& batch) {
        if (!cover.IsLive())
            return;
        batch.SetStyle({&Renderer::Get().BlurredFrame(batch, 8, &cover)});
        batch.AddRect({{0, 0}, {270, 480}}, {{0, 0}, {1, 1}}, {});
    });
    const Vec3 middle{0, 0, 0};
    const Vec3 aside{-3, 0, 0};

    // Taken down and put up again between two screenshots, it shows the world as it is now.
    EXPECT_GT(ColorAt(middle).r, 0.5f);
    // No screenshot is taken while the cover is away, so the kept picture has to lapse through the
    // steps alone.
    cover.SetEnabled(false);
    Step();
    ball.GetObject().SetPosition(aside);
    cover.SetEnabled(true);
    Step();
    EXPECT_GT(ColorAt(aside).r, 0.5f);
    EXPECT_LT(ColorAt(middle).r, 0.1f);

    // Over the cameras of another scene.
    const Vec3 right{3, 0, 0};
    camera.SetEnabled(false);
    // Stands where the disabled camera does, so ColorAt still finds the right pixel. The picture
    // kept from the old camera must not be used for this one.
    Camera& next = AddCamera();
    ball.GetObject().SetPosition(right);
    EXPECT_GT(ColorAt(right).r, 0.5f);
    EXPECT_LT(ColorAt(aside).r, 0.1f);

    // Under a camera above it that begins to draw meshes.
    cover.SetEnabled(false);
    Scene().AddChild("WorldCover").Add<CoverInTheWorld>();
    Camera& above = AddCamera();
    above._depth = 1;
    above._backdrop = Backdrop::None;
    above._layers = 1u << 3;
    // Each layer belongs to one of the two cameras, so the green ball added below is never part of
    // what the cover blurs.
    next._layers = ~above._layers;
    EXPECT_GT(ColorAt(right).r, 0.5f);
    // The second frame checks the cover again once it has a picture to keep.
    EXPECT_GT(ColorAt(right).r, 0.5f);
    AddMesh(R"({"ball": 1, "color": "#00ff00", "glow": 1})", aside).GetObject().SetLayer(3);
    // The upper camera had nothing to draw until now. Its mesh must appear sharp and over the
    // cover, although the cover was already standing.
    EXPECT_THAT(ColorAt(aside), Shows(Green));
}

TEST_F(Drawing, TheFrameReachesTheWindowAndFollowsItsSize)
{
    AddSprite(Red, {4, 7, 0});
    Renderer::Get().Draw();
    Renderer::Get().Present(Window::Get().Viewport());
    std::array<uint8_t, 4> shown{};
    // Counts rows from the bottom, so no flip is needed: x = 135 + 4 × 30 = 255 and y = 240 + 7 ×
    // 30 = 450.
    glReadPixels(255, 450, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    EXPECT_THAT(shown, testing::ElementsAre(255, 0, 0, 255));

    Window::Get().Resize({810, 960});
    // The frame is narrower than the window's 810 and keeps its former shape: 960 × 270 / 480 =
    // 540.
    EXPECT_EQ(Renderer::Get().Capture().width, 540);
    EXPECT_THAT(ColorAt({4, 7, 0}), Shows(Red));
    Engine::Get().Draw();
    // GL holds an error until it is asked for, so this also catches one from the earlier calls.
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(Drawing, VisibilityIsReportedWithoutDrawing)
{
    Object& object = AddSprite(Red, {6, 0, 0}).GetObject();
    auto& watcher = object.Add<VisibilityWatcher>();
    std::string events;
    watcher.BecameVisible.Add(*this, [&] { events += "+"; });
    watcher.BecameInvisible.Add(*this, [&] { events += "-"; });
    // The sprite is 2 wide and the view ends at 4.5. At 6 it is outside, at 5 its edge reaches in,
    // at 0 nothing changes, at -6 it leaves and at 0 it returns.
    for (const float x : {6.f, 5.f, 0.f, -6.f, 0.f})
    {
        object.SetPosition({x, 0, 0});
        Step();
    }
    // Hiding the object reports the last "-" at once, with no step in between.
    object.SetActive(false);
    EXPECT_EQ(events, "+-+-");
}

} // namespace
} // namespace tov

/*
 * Draws UI through the renderer and reads single pixels back, so shapes, sprites, masks, fades and
 * blur are checked as they appear on the screen. The fixture starts with a black camera
 * background, which lets the red channel alone tell white from empty. A test places boxes in
 * canvas units from the centre, calls Capture, which steps a frame first, and asks RedAt about
 * points. Sampler instead fills one panel through the helpers, takes two screenshots and checks
 * which labels overflow.
 */
#include "engine/ui/UiTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/WorldText.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/paint/ShapeAtlas.h"

namespace tov
{
namespace
{
constexpr Color Ink = Color::Hex(0x3b2f2f);
constexpr Color Cream = Color::Hex(0xfff1d6);
constexpr Color Green = Color::Hex(0x6fc44f);
constexpr Color DarkGreen = Color::Hex(0x2f7a3c);
constexpr Color Orange = Color::Hex(0xf58634);
constexpr Color Gold = Color::Hex(0xffc53d);
constexpr Color Sea = Color::Hex(0x2b9ed6);
constexpr Color White;
constexpr Color Black{0, 0, 0, 1};

Image& Shape(Object& parent, Color color, float radius, float rim = 0)
{
    return parent.AddChild("Shape").Add<Image>().SetShape(color, radius, rim);
}

Label& Text(Object& parent, std::string text, float size)
{
    return parent.AddChild("Text").Add<Label>().SetText(std::move(text)).SetFontSize(size).SetColor(Ink);
}

Object& Row(Object& parent, float height)
{
    return Layout::Row(parent.AddChild("Row"), 24).GetRect().SetHeight(height).GetObject();
}

void AddTexts(Object& panel)
{
    Text(panel, "Forêt enchantée", 96)
        .SetFont(Font::ExtraBold)
        .SetGradient(White, Gold)
        .SetOutline(9, Ink)
        .SetShadow({0, -8}, Ink);
    Text(panel,
         "Où sont passées les <b>abeilles</b> ? Plantez <color=#3f9a45>trois arbres</color>, gagnez "
         "<size=130%>1 240</size> <sprite=test/coin> et lisez les <link=terms><u>conditions</u></link>, "
         "<i>s’il vous plaît</i>. ★ Ж œ €",
         40);
    Text(panel, "The smallest text: quick brown foxes jump over 0123456789 lazy dogs", 32).SetAlign(Align::Left);
    Object& buttons = Row(panel, 120);
    for (const char* title : {"Claim", "Récupérer tout", "Anticonstitutionnellement vôtre et plus"})
    {
        Object& button = Shape(buttons, Green, 40).GetRect().Flexible().GetObject();
        Label& label = Text(button, title, 56).SetFont(Font::ExtraBold).SetColor(White).SetOutline(6, DarkGreen);
        // In the sampler a button is about 291 wide: 1000 less 2 * 40 of padding and 2 * 24 of
        // gaps, shared by three. The margin of 16 leaves the label about 259, too little for the
        // longest title even at size 32.
        label.ShrinkToFit(32).GetRect().Stretch(16);
    }
}

void AddFills(Object& panel)
{
    Object& gauges = Row(panel, 50);
    for (const float amount : {0.08f, 0.6f, 1.0f})
    {
        Object& track = Shape(gauges, Ink.WithAlpha(0.2f), Image::FullyRound).GetRect().Flexible().GetObject();
        Shape(track, Green, Image::FullyRound).SetFill(Fill::FromLeft, amount);
    }
    Object& shapes = Row(panel, 130);
    Shape(shapes, Orange, Image::FullyRound).SetFill(Fill::Clockwise, 0.7f);
    Shape(shapes, Sea, Image::FullyRound, 18).SetFill(Fill::CounterClockwise, 0.6f);
    Shape(shapes, Ink, 30, 5);
    Shape(shapes, Gold, 30)._gradientBottom = Orange;
    Shape(shapes, Green, 30)._grey = 1;
    Shape(shapes, Sea, 10).GetObject().SetLocalEuler({0, 0, 12}).SetScale(0.8f);
    // Shape sets no size, so the widths come here; 130 equals the row's height, which turns the
    // fully round shapes into discs.
    for (Object* shape : shapes.Children())
        Rect::Of(*shape).SetWidth(130);
}
} // namespace

class UiDrawing : public UiTest
{
protected:
    // Member initialisers run before this body, so _camera is already bound although it is
    // declared below.
    UiDrawing() { _camera._background = Black; }

    Picture Capture()
    {
        Step();
        return Renderer::Get().Capture();
    }

    float RedAt(const Picture& picture, Vec2 point) const
    {
        const Int2 pixel = ToScreen(point);
        // Screen y grows upward while picture rows count from the top. On a 540 by 960 screen the
        // canvas point (0, 50) has y 480 + 25 = 505 and so row 960 - 1 - 505 = 454.
        return picture.At(pixel.x, picture.height - 1 - pixel.y).r;
    }

    Camera& _camera = Scene().AddChild("Camera").Add<Camera>();
};

// The right side lies at 200.7, between pixel edges, and must still be crisp. Point (190, 90) is
// inside the box but about 98 from the corner's centre at (120.7, 20), beyond the radius of 80.
TEST_F(UiDrawing, ShapesHaveCrispSidesRoundCornersAndFillUp)
{
    Image& image = Box("Shape", {0.7f, 0}, {400, 200}).GetObject().Add<Image>().SetShape(White, 80);
    for (const bool throughCamera : {false, true})
    {
        if (throughCamera)
            _canvas.SetThroughCamera(_camera, 5);
        // The first pass leaves the fill at a quarter, so it is made whole again. That quarter
        // runs from -199.3 to -99.3, between the last two points read.
        image._fillAmount = 1;
        Picture picture = Capture();
        EXPECT_EQ(RedAt(picture, {199, 0}), 1);
        EXPECT_EQ(RedAt(picture, {201, 0}), 0);
        EXPECT_EQ(RedAt(picture, {190, 90}), 0);
        image._fillAmount = 0.25f;
        picture = Capture();
        EXPECT_EQ(RedAt(picture, {-110, 0}), 1);
        EXPECT_EQ(RedAt(picture, {-90, 0}), 0);
    }
}

// The square sprite first fits the box as 200 by 200, so x 110 is empty. Cover widens it to 400
// and cuts its top and bottom; filling half from the right then leaves only x above 0.
TEST_F(UiDrawing, PicturesKeepTheirShapeOrCoverAndAMissingOneShowsNothing)
{
    Picture halves(64, 64, Black);
    halves.Paste(Picture(64, 32, White), 0, 0);
    Image& image = Box("Picture", {0, 0}, {400, 200}).GetObject().Add<Image>().SetSprite(Sprite::Of(halves));
    Picture picture = Capture();
    EXPECT_EQ(RedAt(picture, {90, 50}), 1);
    EXPECT_EQ(RedAt(picture, {90, -50}), 0);
    EXPECT_EQ(RedAt(picture, {110, 50}), 0);

    image.SetFill(Fill::FromRight, 0.5f)._fit = ImageFit::Cover;
    picture = Capture();
    EXPECT_EQ(RedAt(picture, {190, 50}), 1);
    EXPECT_EQ(RedAt(picture, {190, 110}), 0);
    EXPECT_EQ(RedAt(picture, {-10, 50}), 0);

    image.SetSprite(nullptr);
    EXPECT_EQ(RedAt(Capture(), {190, 50}), 0);
}

TEST_F(UiDrawing, MasksClipGroupsFadeAndInnerCanvasesRise)
{
    Object& window = Box("Window", {0, 0}, {200, 200}).GetObject();
    window.Add<Mask>();
    Shape(window, White, 0).GetRect().Stretch(-100);
    Object& lifted = Shape(window, White, 0).GetRect().Pin(Align::Center, {0, 400}, {100, 100}).GetObject();
    lifted.Add<Canvas>()._order = 1;
    Group::Of(window)._opacity = 0.5f;
    Box("Cover", {0, 400}, {300, 300}).GetObject().Add<Image>().SetColor(Black);

    const Picture picture = Capture();
    EXPECT_NEAR(RedAt(picture, {90, 0}), 0.5, 0.01);
    EXPECT_EQ(RedAt(picture, {110, 0}), 0);
    EXPECT_NEAR(RedAt(picture, {0, 400}), 0.5, 0.01);
}

// White ends at x 0, and the panel spans y 150 to 450. Within it the two sides mix across that
// edge; at y -300 the edge stays sharp.
TEST_F(UiDrawing, ABlurPanelSoftensOnlyWhatIsBehindIt)
{
    Box("Left", {-300, 0}, {600, 1000}).GetObject().Add<Image>();
    Box("Blur", {0, 300}, {600, 300}).GetObject().Add<BlurPanel>()._radius = 40;
    const Picture picture = Capture();
    EXPECT_GT(RedAt(picture, {8, 300}), 0.15);
    EXPECT_LT(RedAt(picture, {-8, 300}), 0.85);
    EXPECT_EQ(RedAt(picture, {8, -300}), 0);
}

TEST_F(UiDrawing, AScaleTweenAddsOnlyAFewSizesToTheAtlas)
{
    Object& object = Text(_canvas.GetObject(), "W", 120).GetObject();
    for (int frame = 0; frame <= 40; ++frame)
    {
        object.SetScale(0.6f + 0.015f * static_cast<float>(frame));
        Capture();
    }
    // The scale runs from 0.6 to 1.2 over 41 frames, so nearby sizes have to share tiles to stay
    // within 8.
    EXPECT_LE(Ui::Get().Atlas().TileCount(), 8u);
}

TEST_F(UiDrawing, Sampler)
{
    _camera._background = Sea;
    Ui::Get()._findSprite = [coin = Sprite::Of(Picture(8, 8, Gold))](const std::string&) { return coin; };
    Object& sign = Scene().AddChild("Sign").SetPosition({0, 4.6f, 10}).SetEuler({0, 30, 0});
    sign.Add<WorldText>().SetText("In the world").SetFont(Font::ExtraBold).SetFontSize(90).SetOutline(8, Ink);

    Object& panel = Shape(_canvas.GetObject(), Cream, 60).GetObject();
    Layout::Column(panel, 30, 40).GetRect().Pin(Align::Center).SetWidth(1000);
    AddTexts(panel);
    AddFills(panel);
    TextField& field = Shape(panel, White, 30).GetRect().SetHeight(100).GetObject().Add<TextField>();
    Tap(field);
    Type("Zoë la jardinière");
    PressKey(Key::Left, true, true);
    Shape(panel, White, 30).GetRect().SetHeight(100).GetObject().Add<TextField>().SetMasked(true).SetText("secret");

    Screenshot("engine/ui-sampler");
    Window::Get().Resize({1080, 1920});
    Screenshot("engine/ui-sampler-dense");
    for (const Label* label : panel.GetAllInChildren<Label>())
        EXPECT_EQ(label->Overflows(), label->Text().starts_with("Anti")) << label->Text();
}
} // namespace tov

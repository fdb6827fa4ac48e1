/*
 * Builds one screen of kit widgets over a 3D backdrop, then works it by typing and tapping at two
 * window sizes. The fixture's constructor builds everything before the test body runs and keeps
 * references to the video, the text field and the gauge. The test finds controls by the names they
 * are built with, so renaming one breaks its taps.
 */
#include "play/Playthrough.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/video/VideoPlayer.h"
#include "game/app/startup/StartScene.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

// The kit's widgets, a lit island on water, particles and a video, on one screen.
class Gallery : public testing::Test, public test::Stage
{
protected:
    Gallery()
    {
        const BuildScope scope;
        AddStartBackdrop(Scene());
        particles::Add(Scene(), "Sparkle", particles::Sparkle(palette::Gold, {7, 3, 7}, 20))
            .GetObject()
            .SetPosition({0, 2, 0});
        const auto screen = kit::Screen(Scene(), "Gallery", kit::order::Hud);
        AddVideo(screen.Card("Cinema").Pin(Align::TopRight, {-40, -40}, {290, 500}));
        AddCounters(screen.Column("Counters").Pin(Align::TopLeft, {40, -40}, {330, 300}));
        AddForm(screen.Panel("Form")
                    .Pin(Align::Bottom, {0, 40})
                    .Width(1000)
                    .Fit(Axes::Vertical)
                    .AsColumn(20, {44, 100, 44, 50}));
    }

    void AddVideo(kit::Box frame)
    {
        _video = frame.Add<VideoPlayer>();
        // The handler is added before Prepare, so the first frame cannot be announced unheard. The
        // picture is created here, while the lambda is made, and stays without a sprite until
        // Ready fires.
        _video->Ready.Add(*this,
                          [this, &picture = *frame.Picture("Clip", {}, ImageFit::Cover).Stretch({16, 16, 16, 24})] {
                              picture.SetSprite(_video->Frame());
                          });
        _video->Prepare("video/house_ad");
        _video->Play();
    }

    static void AddCounters(kit::Box column)
    {
        column.Pill("Seeds").Height(90).Amount("Amount", "ui/seed", Style::Overlay, 110)->SetText("1 240");
        column.IconButton("Gift", "ui/gift").Badge()->SetText("2");
    }

    void AddForm(kit::Box form)
    {
        form.Ribbon("Title", {}).CenterOn(Align::Top, {}, {560, 140})->SetText("Gallery");
        const kit::Box fields = form.Row("Fields");
        _name = fields.TextField("Name", {}).Flexible();
        fields.Dropdown("Season", {"Spring", "Summer", "Autumn"}).Width(340);

        const kit::Box card = form.Card("Task").AsRow(24, {28, 20, 28, 28});
        card.Icon("Icon", "ui/hammer", 120);
        const kit::Box progress = card.Column("Progress", 8).Flexible();
        progress.Text("Name", Style::Heading, "Plant 4 trees").Aligned(Align::Left);
        _gauge = progress.Gauge("Gauge");
        // The handler reads _gauge when clicked, and nothing here caps the sum.
        const auto plant = card.Button("Plant", {}).Width(220).OnClick(*this, [this] { _gauge->_fillAmount += 0.25f; });
        kit::ButtonLook::Of(*plant)._caption->SetText("Plant");
    }

    Ref<VideoPlayer> _video;
    Ref<TextField> _name;
    Ref<Image> _gauge;
};

TEST_F(Gallery, StaysSharpAndOnTargetAtAnyWindowSize)
{
    // The path leaves out the row "Fields" that holds the text field.
    TypeInto("Form/Name", "Forêt d'été");
    Tap("Season");
    // Options count from zero: Spring is 0, Summer 1, Autumn 2.
    Tap("Season/Option2");
    Tap("Plant");
    Wait(3);
    EXPECT_EQ(Screenshot("engine/gallery").width, 540);

    // Wider than the picture needs: the shot below is 1080 wide, not 1600, which is 9:16 of the
    // height 1920.
    Window::Get().Resize({1600, 1920});
    Step(2);
    Tap("Plant");
    EXPECT_EQ(Screenshot("engine/gallery-dense").width, 1080);
    EXPECT_EQ(_name->Text(), "Forêt d'été");
    EXPECT_EQ(TextOf("Season/Caption"), "Autumn");
    // One tap before the resize and one after: 0.25 + 0.25. Both values are exact in a float, so
    // plain equality holds.
    EXPECT_EQ(_gauge->_fillAmount, 0.5f);
    EXPECT_GT(_video->Position(), 3);
}
} // namespace
} // namespace tov

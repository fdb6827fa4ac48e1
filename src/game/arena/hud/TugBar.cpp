/*
 * Builds the bar in layers and returns the parts its owner has to drive; the fills are not tied to
 * the slider, so the owner must move both.
 */
#include "game/arena/hud/TugBar.h"
#include "engine/ui/Image.h"

namespace tov
{
TugBar AddTugBar(kit::Box box)
{
    box.Shape("Rim", palette::White, Image::FullyRound);
    // The inset of 7 leaves the white rim visible around the track.
    const kit::Box track = box.Shape("Track", palette::Red, Image::FullyRound).Stretch(7);

    TugBar bar;
    bar.fill = track.Shape("Fill", palette::Blue, Image::FullyRound);
    bar.lead = track.Shape("Lead", palette::Sky.WithAlpha(0.7f), Image::FullyRound)->SetFill(Fill::FromLeft, 0);
    track.Shape("Middle", palette::White.WithAlpha(0.6f)).Cover({0.5f, 0}, {0.5f, 1}, {-2, 0});
    const kit::Box handle = track.Picture("Handle", "arena/knot").CenterOn(Align::Center, {}, {84, 84});
    bar.handle = handle;
    bar.slider = box.Add<Slider>().SetHandle(handle.GetRect());
    // The slider only carries the knot; players cannot drag it.
    bar.slider->SetInteractable(false);
    return bar;
}
} // namespace tov

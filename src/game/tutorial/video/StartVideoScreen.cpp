/*
 * Builds the object tree of the intro clip in code and hands the parts to StartVideoClipPlayer,
 * which drives them from then on. RegisterStartVideoTemplate only files the builder under a
 * template name; nothing is built until that template is used.
 */
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/kit/Kit.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/video/StartVideoClipPlayer.h"

namespace tov
{
namespace
{
using kit::Style;

// The clip over the whole screen, its cover until playback starts, and the invitation in front.
void BuildStartVideo(Object& root)
{
    // The component's OnCreate reaches through these references without checking them, so each has
    // to be filled before it runs.
    auto& player = root.Add<StartVideoClipPlayer>();
    player._videoPlayer = root.Add<VideoPlayer>();
    const auto screen = kit::Screen(root, "IntroVideo", kit::order::Loading + 50);
    player._canvas = screen.Root();
    player._canvasGroup = Group::Of(screen.Root());
    screen.Shape("Backdrop", palette::Night).Stretch(-200);
    player._picture = screen.Picture("Clip", {}, ImageFit::Contain).Stretch();

    const auto cover = screen.Sky("Cover");
    player._overlay = Group::Of(cover.Root());
    // The spinner and the skip button are made on the screen and not on the cover, so fading
    // _overlay does not take them along; HideOverLay switches each of them itself.
    player._sprinner = screen.Spinner("Spinner", 140).Pin(Align::Center, {0, -40}).Root();
    player._skipButton =
        screen.Button("Skip", "p_prompt_skip", kit::Tone::Blue).Pin(Align::TopRight, {-36, -36}, {300, 120});

    // Dressed as every other prompt: a cream panel under its ribbon.
    const auto message = screen.Panel("Invitation").CenterOn(Align::Center, {0, -60}, {900, 1020});
    player._messageCanvasGrounp = Group::Of(message.Root());
    message.Ribbon("Title", "p_intro_title", kit::Tone::Orange).CenterOn(Align::Top, {0, -6}, {700, 140});
    const auto column = message.Column("Column", 36, {130, 70}).Stretch();
    column.Picture("Guide", "app/guide").Size(300, 300);
    column.Label("Text", Style::Body, "p_intro_text").Size(780, 180);
    const auto watch = column.Area("WatchArea").Size(560, 170);
    player._readyParticle = watch.Icon("Glow", "ui/glow", 420).Root();
    player._playVideoButton = watch.Button("Watch", "p_intro_play", "ui/play").CenterOn(Align::Center, {}, {520, 150});
    player._skipVideoButton = column.TextButton("NotNow", "p_intro_skip").Size(520, 110);
    // This has to stay last, since it gathers the texts that exist by now, inactive ones included.
    // A label added below it would miss the refresh in ShowMessage.
    for (TranslateObject* text : root.GetAllInChildren<TranslateObject>(Inactive::Include))
        player._translatedObjects.emplace_back(text);
}
} // namespace

void RegisterStartVideoTemplate()
{
    Templates::Get().Register("devide_clip_player", BuildStartVideo);
}
} // namespace tov

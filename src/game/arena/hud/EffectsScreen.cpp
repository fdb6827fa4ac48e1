/*
 * Builds the arena's overlays on two screens: the warning flash on one, and on the other the
 * countdown, pointing hand, confetti, time-up panel and score particles. Each part is made in code
 * and its references are handed to the component that drives it. The panels start hidden and the
 * confetti silent, waiting for the match to call on them.
 */
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/arena/ArenaScene.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/hud/Arena_UIFlashWarning.h"
#include "game/arena/hud/EndGameWidgets.h"
#include "game/arena/match/Arena_Countdown.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/TutorialHandInstruction.h"

namespace tov
{
namespace
{
void AddWarning(ArenaScene& scene)
{
    const kit::Box screen = kit::Screen(scene.root, "Warning", ArenaScene::Warning).Root();
    // One flash takes 0.6 seconds and peaks at an alpha of 0.7. A looping warning keeps these
    // alphas but replaces the length with its own.
    screen.Picture("Flash", "arena/warning", ImageFit::Stretch).Add<Arena_UIFlashWarning>().SetFlash(0.6f, 0, 0.7f);
}

void AddCountdown(kit::Box screen, ArenaScene& scene)
{
    // The component sits on the screen and not on the panel it controls, so hiding the panel does
    // not switch the component off too.
    auto& countdown = screen.Add<Arena_Countdown>();
    const kit::Box panel =
        screen.Shape("Countdown", palette::Night.WithAlpha(0.55f)).CenterOn(Align::Center, {}, {1600, 460}).Hidden();
    panel.Add<kit::FadeIn>();
    countdown._countDownPanel = panel;
    countdown._countDownText = panel.Label("Count", kit::Style::Huge).CenterOn(Align::Center, {}, {980, 420});
    // Without wrapping, a text wider than its box stays on one line.
    countdown._countDownText->SetFontSize(300).SetWrap(false).SetGradient(palette::White, palette::Gold);
    scene.progression.countdown = countdown;
}

// The score, time and best score of a match whose clock ran out. It waits hidden; the match's start and end put it
// away.
void AddCountdownEndedPanel(kit::Box screen)
{
    auto& panel = screen.Add<MiniGame_CountdownEndedPanel>();
    const kit::Box holder = screen.Panel("CountdownEnded").CenterOn(Align::Center, {0, 80}, {760, 560}).Hidden();
    holder.Add<kit::PopIn>();
    panel._holder = holder;
    panel._scoreText = holder.Label("Score", kit::Style::Heading).CenterOn(Align::Top, {0, -130}, {640, 200});
    panel._scoreText->SetFontSize(76).SetColor(palette::Orange);
    panel._timerText = holder.Label("Time", kit::Style::Body).CenterOn(Align::Top, {0, -275}, {640, 70});

    // A duel shows the time alone; a solo match adds how it stands against the best score.
    const kit::Box multi = holder.Area("Multi").Stretch().Hidden();
    panel._multiHolder = multi;
    multi.Picture("Clock", "ui/clock").CenterOn(Align::Bottom, {-170, 110}, {100, 100});
    multi.Label("TimeUp", kit::Style::Heading, "p_minigame_endgame_time_up")
        .CenterOn(Align::Bottom, {50, 110}, {380, 90})
        .Aligned(Align::Left);
    // Fills the same area as the duel's half. Both start hidden, and Display turns on the one that
    // the mode needs.
    const kit::Box solo = holder.Area("Solo").Stretch().Hidden();
    panel._soloHolder = solo;
    const auto record = solo.Ribbon("NewHighScore", "p_minigame_high_score", kit::Tone::Red);
    record.CenterOn(Align::Bottom, {0, 110}, {480, 110})->SetFontSize(48);
    record.Root().SetActive(false);
    panel._newHighScoreText = record;
    // Lies on the same spot as the ribbon above, so only one of them may show at a time; Display
    // picks it by whether the score is a new best.
    panel._lastHighScoreText =
        solo.Label("LastHighScore", kit::Style::Note).CenterOn(Align::Bottom, {0, 110}, {640, 70});
    panel._lastHighScoreText->GetObject().SetActive(false);

    Arena_Progression::OnGameStart.Add(panel, &MiniGame_CountdownEndedPanel::Hide);
    Arena_Progression::OnGameEnded.Add(panel, &MiniGame_CountdownEndedPanel::Hide);
}

void AddConfetti(kit::Box screen, Arena_FX& effects)
{
    const std::vector<Color> colors{palette::Gold,  palette::Red,  palette::Sky,
                                    palette::Green, palette::Pink, palette::Violet};
    const auto add = [&](Align place, Vec2 offset, ParticleSettings settings) {
        // Confetti waits for LaunchConfetti, which also overwrites looping, duration and rate, so
        // the values given here for those three do not outlast the first launch.
        settings.playsWhenShown = false;
        effects._confettiParticles.push_back(
            screen.Area("Confetti").CenterOn(place, offset, {}).Add<ParticleEmitter>(settings));
    };
    // Each pass adds a cannon and a rain emitter, which makes four in the shared list, and
    // LaunchConfetti plays them all together.
    for (const float side : {-1.f, 1.f})
    {
        ParticleSettings cannon = particles::Confetti(colors, 45);
        // The minus sign leans each cannon towards the middle: the one at x -520 shoots with an x
        // of +0.45, the one at 520 with -0.45.
        cannon.direction = {-side * 0.45f, 1, 0};
        add(Align::Center, {side * 520, -300}, cannon);
        add(Align::Top, {side * 270, 60}, particles::ConfettiRain(colors, 5.4f));
    }
}
} // namespace

void AddArenaEffects(ArenaScene& scene)
{
    AddWarning(scene);
    const auto screen = kit::Screen(scene.root, "Effects", ArenaScene::Effects);
    // These overlays lie over the game, so the screen itself must not catch the taps meant for
    // what is beneath.
    screen->_pickable = false;
    AddCountdown(screen, scene);
    AddPointingHand(screen.Content());
    AddConfetti(screen, scene.effects);
    AddCountdownEndedPanel(screen);
    scene.effects._progressionParticleParent = screen.Area("ScoreParticles");
    // Builds one score particle. It needs an Image, because InstantiantOneParticle requires one to
    // tint it green or red; that method also sets the position, so the centre given here is only a
    // start.
    scene.effects._progressionParticleTemplate = [](Object& particle) {
        kit::Box(particle)
            .CenterOn(Align::Center, {}, {110, 110})
            .Add<Image>()
            .SetSprite(kit::SpriteNamed("ui/sparkle"));
    };
}
} // namespace tov

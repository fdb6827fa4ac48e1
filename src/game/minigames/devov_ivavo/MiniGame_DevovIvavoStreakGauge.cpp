/*
 * Mirrors the manager's streak in an arc and a text. Each frame the arc eases towards the time
 * ratio that the manager reports. A successful match sends thunders from the text, updates it and
 * makes its background pulse.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoStreakGauge.h"

#include "engine/animation/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoThunderManager.h"

namespace tov::ocean
{
namespace
{
constexpr float ArcDegrees = 150;
// The fill only ever nears its goal, so this much counts as dry.
constexpr float DryFill = 0.001f;
} // namespace

void MiniGame_DevovIvavoStreakGauge::OnCreate()
{
    MiniGame_DevovIvavoManager::Instance()->OnMatchSuccess.Add(*this, &MiniGame_DevovIvavoStreakGauge::OnMatchSuccess);
    _streakText->SetText("x1");
}

void MiniGame_DevovIvavoStreakGauge::OnUpdate()
{
    _gaugeFill = Lerp(_gaugeFill, MiniGame_DevovIvavoManager::Instance()->TimeRatioForStreak(), Time::Delta() * 30);
    // The arc grows from a fixed end at -75 degrees: a fill of 0.5 sweeps 75 degrees and ends at
    // 0.
    _arc->_arc = {-ArcDegrees / 2, ArcDegrees * _gaugeFill};
    if (_gaugeFill < DryFill)
        _streakText->SetText("x0");
}

void MiniGame_DevovIvavoStreakGauge::OnMatchSuccess(int streak)
{
    MiniGame_DevovIvavoThunderManager::Instance()->AddThunders(_streakText->GetObject().Position(), streak + 1);
    _streakText->SetText(fmt::format("x{}", streak + 1));
    // Finishes a pulse still running. The next one would otherwise start from a swollen scale and
    // return to that.
    tween::Complete(*_streakBackground);
    tween::Scale(*_streakBackground, 3.2f, 0.3f).SetEase(Curve{{0, 0}, {0.5f, 1}, {1, 0}});
}
} // namespace tov::ocean

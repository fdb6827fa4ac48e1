/*
 * Mirrors the manager's cleanliness as a fill bar whose sprites, bubbles and warnings change as
 * the share falls. Once play has started, Show redraws the bar on each update, while SetDirty runs
 * just when the share crosses the half mark, to start or stop the warning animations. During a bin
 * round the bar fades out and its bubbles are switched off.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoCleanlinessBar.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"

namespace tov::ocean
{
namespace
{
// The shares below which each warning shows. The first also makes the bar dirty.
constexpr std::array WarningShares{0.5f, 0.33f, 0.1f};
} // namespace

void MiniGame_DevovIvavoCleanlinessBar::OnCreate()
{
    _canvasGroup->_opacity = 0;
    Show(1, false);
}

void MiniGame_DevovIvavoCleanlinessBar::OnUpdate()
{
    const MiniGame_DevovIvavoManager& game = *MiniGame_DevovIvavoManager::Instance();
    if (!game.Started())
        return;
    Show(game.Cleanliness() / MiniGame_DevovIvavoManager::FullCleanliness, !game.IsOnBinGameplay());
    _canvasGroup->_opacity = Lerp(_canvasGroup->_opacity, game.IsOnBinGameplay() ? 0.f : 1.f, Time::Delta() * 10);
}

void MiniGame_DevovIvavoCleanlinessBar::Show(float share, bool isInPlay)
{
    // Calling SetDirty on each frame would restart its tweens and hold them at their first step.
    if (const bool dirty = share < WarningShares.front(); dirty != _dirty)
        SetDirty(dirty);
    _barForeground->SetSprite(_dirty ? _barForegroundDirtySprite : _barForegroundNormalSprite);
    // The fill runs from 0.05 to 1, so a sliver stays visible at a share of 0; a half gives 0.525.
    _barForeground->_fillAmount = share * 0.95f + 0.05f;
    _icon->SetSprite(_dirty ? _iconDirtySprite : _iconNormalSprite);
    // A share of 0.2 is below 0.5 and 0.33 but not 0.1, so two warnings show.
    for (size_t index = 0; index < _warnings.size(); ++index)
        _warnings[index]->SetActive(share < WarningShares[index]);

    const Vec3 end{(share - 0.5f) * _barForeground->GetRect().Width(), 0, 0};
    _bubbleCleanParticle->SetLocalPosition(end).SetActive(isInPlay && !_dirty);
    _bubbleDirtyParticle->SetLocalPosition(end).SetActive(isInPlay && _dirty);
}

void MiniGame_DevovIvavoCleanlinessBar::SetDirty(bool dirty)
{
    _dirty = dirty;
    tween::Kill(*_warningPivot);
    for (const Ref<Object>& warning : _warnings)
        tween::Kill(*warning);
    if (!dirty)
        return;

    tween::Scale(*_warningPivot, 1, 0.6f).From(0.f).SetEase(Curve{{0, 0}, {0.5f, 1.33f}, {1, 1}});
    tween::ShakeRotation(*_warningPivot, 50, 0.6f, {.vibrato = 30});
    for (const Ref<Object>& warning : _warnings)
        tween::Scale(*warning, 1.3f, 1).From(1.f).SetEase(_warningScaleCurve).SetDelay(0.6f).Forever();
}
} // namespace tov::ocean

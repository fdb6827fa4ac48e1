/*
 * Flickers a heart twice between its hurt and idle sprites while the life bar drops to its new
 * share, the fill first and the trail after it.
 */
#include "game/arena/hud/LifeHeart.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"

namespace tov
{
Routine BeatLifeHeart(LifeHeart bar, float share, bool realTime)
{
    constexpr double Beat = 0.2;
    const auto beat = [realTime] { return realTime ? RealSeconds(Beat) : Seconds(Beat); };
    bar.heart->SetSprite(bar.hurt);
    co_await beat();
    bar.heart->SetSprite(bar.idle);
    // The tween is not awaited, so its 0.25 seconds run on into the second flicker, which starts
    // after 0.2.
    tween::FillTo(*bar.fill, share, 0.25f);
    co_await beat();
    bar.heart->SetSprite(bar.hurt);
    co_await beat();
    tween::FillTo(*bar.trail, share, 0.15f);
    bar.heart->SetSprite(bar.idle);
}
} // namespace tov

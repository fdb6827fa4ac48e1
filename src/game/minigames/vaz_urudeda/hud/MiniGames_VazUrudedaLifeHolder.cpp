/*
 * Draws the lives as a bar with one slot per life, filled to the share that is left and animated
 * by the heart's beat when it changes.
 */
#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaLifeHolder.h"

#include "engine/animation/Tweens.h"
#include "game/arena/hud/LifeHeart.h"

namespace tov::flyer
{
void MiniGames_VazUrudedaLifeHolder::InitializeLife(float count)
{
    _currentLife = _maxLife = count;
    _lifeSlotsHolder->DestroyChildren();
    // A fractional count rounds up: 2.5 makes three slots.
    for (float slot = 0; slot < count; ++slot)
        Instantiate(dividerSlotTemplate, *_lifeSlotsHolder, "Slot");
    for (const Ref<Image>& fill : {_lifeFillImage, _lifeFillGreyImage})
    {
        tween::Kill(*fill);
        // Both values were just set equal, so this is 1, or 0 for a count of zero.
        fill->_fillAmount = Share();
    }
}

void MiniGames_VazUrudedaLifeHolder::SetLife(float value)
{
    _currentLife = std::max(value, 0.f);
    Start(BeatLifeHeart({_heartImage, _idleHeartSprite, _loseLifeHeartSprite, _lifeFillImage, _lifeFillGreyImage},
                        Share(), true));
}
} // namespace tov::flyer

#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaLifeHolder.h"

#include "engine/animation/Tweens.h"

namespace tov::flyer
{
void MiniGames_VazUrudedaLifeHolder::InitializeLife(float count)
{
    _currentLife = _maxLife = count;
    _lifeSlotsHolder->DestroyChildren();
    for (float slot = 0; slot < count; ++slot)
        Instantiate(dividerSlotTemplate, *_lifeSlotsHolder, "Slot");
    for (const Ref<Image>& fill : {_lifeFillImage, _lifeFillGreyImage})
    {
        tween::Kill(*fill);
        fill->_fillAmount = Share();
    }
}

void MiniGames_VazUrudedaLifeHolder::SetLife(float value)
{
    _currentLife = std::max(value, 0.f);
    Start(UpdateDisplay());
}

Routine MiniGames_VazUrudedaLifeHolder::UpdateDisplay()
{
    constexpr double Beat = 0.2;
    _heartImage->SetSprite(_loseLifeHeartSprite);
    co_await RealSeconds(Beat);
    _heartImage->SetSprite(_idleHeartSprite);
    tween::FillTo(*_lifeFillImage, Share(), 0.25f);
    co_await RealSeconds(Beat);
    _heartImage->SetSprite(_loseLifeHeartSprite);
    co_await RealSeconds(Beat);
    tween::FillTo(*_lifeFillGreyImage, Share(), 0.15f);
    _heartImage->SetSprite(_idleHeartSprite);
}
} // namespace tov::flyer

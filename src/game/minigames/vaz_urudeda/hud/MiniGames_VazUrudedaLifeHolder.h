#pragma once

#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace tov::flyer
{
// The lives bar of a Solo level.
class MiniGames_VazUrudedaLifeHolder : public Component
{
public:
    void InitializeLife(float count);
    void LoseLife(float amount) { SetLife(_currentLife - amount); }
    void SetLife(float value);

    Ref<Image> _heartImage;
    SpritePtr _idleHeartSprite;
    SpritePtr _loseLifeHeartSprite;
    Ref<Object> _lifeSlotsHolder;
    Template dividerSlotTemplate;
    Ref<Image> _lifeFillImage;
    // Trails behind the fill, to show what was lost.
    Ref<Image> _lifeFillGreyImage;
    float _currentLife = 0;
    float _maxLife = 0;

private:
    void OnStart() override { _heartImage->SetSprite(_idleHeartSprite); }
    float Share() const { return _maxLife > 0 ? _currentLife / _maxLife : 0; }
};
} // namespace tov::flyer

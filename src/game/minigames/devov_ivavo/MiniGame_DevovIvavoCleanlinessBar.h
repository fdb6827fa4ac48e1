#pragma once

#include "engine/animation/Curve.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace tov
{
class Group;
class Image;
} // namespace tov

namespace tov::ocean
{
// How clean the sea is. Below half it turns murky, and gains one warning after another.
class MiniGame_DevovIvavoCleanlinessBar : public Component
{
public:
    Ref<Group> _canvasGroup;
    Ref<Image> _barForeground;
    SpritePtr _barForegroundNormalSprite;
    SpritePtr _barForegroundDirtySprite;
    Ref<Image> _icon;
    SpritePtr _iconNormalSprite;
    SpritePtr _iconDirtySprite;
    // Children of the bar, which follow the end of its fill.
    Ref<Object> _bubbleCleanParticle;
    Ref<Object> _bubbleDirtyParticle;
    Ref<Object> _warningPivot;
    std::array<Ref<Object>, 3> _warnings;
    Curve _warningScaleCurve;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Show(float share, bool isInPlay);
    void SetDirty(bool dirty);

    bool _dirty = false;
};
} // namespace tov::ocean

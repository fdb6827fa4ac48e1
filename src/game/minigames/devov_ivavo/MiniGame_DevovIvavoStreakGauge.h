#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class SpriteRenderer;
class WorldText;
} // namespace tov

namespace tov::ocean
{
// Shows the streak and the time left to carry it on, and sends each pair's thunders.
class MiniGame_DevovIvavoStreakGauge : public Component
{
public:
    Ref<WorldText> _streakText;
    Ref<Object> _streakBackground;
    // A ring, of which an arc over the top shows.
    Ref<SpriteRenderer> _arc;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnMatchSuccess(int streak);

    float _gaugeFill = 0;
};
} // namespace tov::ocean

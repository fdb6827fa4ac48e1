#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class SpriteRenderer;
}

namespace tov::blocks
{
// One square of a shape, which lives on in a cell of the grid until its line is cleared.
class Block : public Component
{
public:
    // Back in the tray, in its own colour.
    void SetIdle();
    // Turns dark, and slowly recovers.
    void SetWrongDrop();
    void SetInFront() { SetOrder(10); }
    void SetPlaced() { SetOrder(1); }

    // It keeps its cell until it has gone.
    void StartVanishing() { _isTimerForDestroyStarted = true; }
    bool IsVanishing() const { return _isTimerForDestroyStarted; }

    Ref<SpriteRenderer> sr;
    // Drawn over the tinted square.
    Ref<SpriteRenderer> _emblem;
    // For its particles, and for telling lines of one colour. The sprite's own unless set.
    std::optional<Color> EffectsColor;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SetOrder(int order);
    void WaitToVanish();
    void Vanish();

    Color _originalColor;
    bool _wrongDrop = false;
    bool _isTimerForDestroyStarted = false;
    // What is left of its wait before it vanishes.
    float _timeLeft = 0;
};
} // namespace tov::blocks

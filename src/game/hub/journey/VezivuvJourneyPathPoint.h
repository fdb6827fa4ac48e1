#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Animator;
class Button;
class Image;
class Label;

// One step of the journey's path, which three flags fill.
class VezivuvJourneyPathPoint : public Component
{
public:
    virtual void Initialize(int globalId) { GlobalId = globalId; }
    // Follows the player's progress, for the points that show more than their flags.
    virtual void UpdateState() {}

    void SetFillAmount(int flags);
    // One more flag, which plants the flag mark once it has filled its share.
    void IncreaseFillAmount();
    void ShowCompletedFlag();
    int Flags() const { return _currentFlags; }

    // Its step in the whole journey.
    int GlobalId = 0;
    Ref<Image> _pointImage;
    Ref<Object> _completedFlag;
    // By the number of flags.
    std::array<float, 4> _fillValues{0, 0.33f, 0.66f, 1};

private:
    int _currentFlags = 0;
};

// A point with a chest, which the player may open once after reaching it.
class VezivuvJourneyCheckPoint : public VezivuvJourneyPathPoint
{
public:
    void Initialize(int globalId) override;
    void UpdateState() override;
    Task<> OnClick();

    Ref<Label> _number;
    Ref<Button> _checkBtn;
    Ref<Image> _chestImg;
    Ref<Animator> _chestAnimator;

private:
    enum class Chest
    {
        Ahead,
        Ready,
        Opened
    };

    void OnEnable() override;
    void ShowChest(Chest chest);

    bool _isInitialized = false;
};
} // namespace tov

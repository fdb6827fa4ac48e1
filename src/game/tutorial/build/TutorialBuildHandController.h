#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Component.h"

namespace tov
{
class Camera;

// The hand that shows where to drag the tile being placed, again and again, until the player lets go of it close
// enough to the destination, or presses build mode's auto-complete button.
class TutorialBuildHandController : public Component
{
public:
    static constexpr const char* Path = "tutorial_build_hand_mover";

    // The destination of the drag, in the world.
    void Initialize(float x, float y, float z);
    // Places the tile at the destination as a drop there would.
    void AutoComplete();

    Ref<Object> _mover;
    // World units a second.
    float _speed = 1;
    float _validationDistance = 1.5f;
    Ease _handTweenMoveEase = Ease::InOutSine;
    Ref<Object> _waitingParticle;

private:
    void OnFixedUpdate() override;
    Routine HandLoop();
    void Validate();
    void Finish();

    bool _done = false;
};

void RegisterBuildHandTemplate();
} // namespace tov

#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Body;
class Camera;
} // namespace tov

namespace tov::ocean
{
// A piece of waste afloat. The sea is seen from above, so it falls along the depth axis; gentle pushes keep it within a
// band of the screen. Two that come from one template are a pair.
class MiniGame_DevovIvavoObject : public Component
{
public:
    // The limits are heights of the camera's viewport.
    void Initialize(float botLimit, float topLimit, std::string templatePath, Camera& camera);

    void DragStart();
    void DragEnd();
    void EnterMatcher();
    void ExitMatcher();
    // Released near its slot, it is no longer on its way out.
    void StayInMatcher() { _draggingOutOfMatcher = false; }
    void AddForce(Vec3 velocityChange, Vec3 torque);
    // Goes to the bin as a plain body: this component is removed.
    void Validated();

    const std::string& TemplateReference() const { return _templateReference; }
    bool OnDrag() const { return _onDrag; }
    bool InMatcher() const { return _inMatcher; }
    bool IsValidated() const { return _isValidated; }
    bool DraggingOutOfMatcher() const { return _draggingOutOfMatcher; }
    // For a moment after leaving the matcher, it can be neither picked nor thrown.
    bool IsLocked() const { return _lock.IsRunning(); }

    float _gravity = 9.81f;
    float _inBinScale = 1.5f;
    float _inMatcherScale = 0.8f;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    Ref<Body> _rigidbody;
    Ref<Camera> _gameplayCamera;
    std::string _templateReference;
    float _botLimit = 0;
    float _topLimit = 1;
    RoutineHandle _lock;
    bool _onDrag = false;
    bool _inMatcher = false;
    bool _isValidated = false;
    bool _draggingOutOfMatcher = false;
};
} // namespace tov::ocean

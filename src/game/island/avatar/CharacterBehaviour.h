#pragma once

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace tov
{
// The avatar as a body on the island: it stands, jumps and sails its raft.
class CharacterBehaviour : public Component
{
public:
    static constexpr const char* BoatSound = "BoatMoving";

    void Jump(float jumpForce);
    void GetOnRaft();
    void LeaveRaft();
    // Starts or stops the walk's animation or, afloat, the sound of the raft.
    void SetWalking(bool isWalking);
    void ClicOnCharacter();
    void PlayRandomFootstepSound();

    bool IsOnRaft() const { return _isOnRaft; }
    bool IsWalking() const { return _isWalking; }
    bool IsGrounded() const { return _isGrounded; }
    Body& RigidBd() const { return GetObject().Require<Body>(); }

    // Feels for the shore, and only while afloat.
    Ref<Collider> _footCollider;
    // From the water's surface to where it stands on the raft.
    Vec3 _offset{0, 0.16f, 0};
    // The raft bobs at the speed `_amplitude` over the height `_maxAmplitude`.
    float _amplitude = 0.1f;
    float _maxAmplitude = 0.08f;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Animator& GetAnimator() const { return GetObject().Require<Animator>(); }
    void HandleCollisionStay(Collider& other);
    void HandleCollisionExit(Collider& other);

    float _direction = -1;
    float _actualAmplitude = 0;
    bool _isOnRaft = false;
    bool _isWalking = false;
    bool _isGrounded = false;
};

// Ends the raft's ride when the trigger on its object meets the shore, and sets the avatar down there.
class ColliderTriggerCharacter : public Component
{
    void OnCreate() override;
    void HandleTriggerEnter(Collider& other);
};
} // namespace tov

/*
 * Moves the avatar between walking, jumping and sailing on a raft. Contacts with objects tagged
 * "Floor" decide whether it may jump, and _isOnRaft decides whether walking means an animation or
 * the boat's sound. GetOnRaft and LeaveRaft are a pair: what one freezes, enables or attaches, the
 * other undoes. ColliderTriggerCharacter, on the foot, ends the trip when it touches the shore.
 */
#include "game/island/avatar/CharacterBehaviour.h"

#include "core/Random.h"
#include "engine/physics/Contacts.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
constexpr int FirstLevelToMove = 5;
constexpr int FootstepSounds = 6;
constexpr float BoatStartVolume = 0.1f;
// Faster than this it is still taking off, though its feet may touch.
constexpr float TakeOffSpeed = 0.5f;

bool IsFloor(const Collider& collider)
{
    return collider.GetObject().Tag() == "Floor";
}

void StartBoatSound()
{
    Audio_Manager::Instance()->PlaySoundEffectFromLibrary(CharacterBehaviour::BoatSound, true, BoatStartVolume);
}

void StopBoatSound(bool destroy)
{
    // The audio manager may already be gone when OnDestroy calls this during teardown.
    if (const auto audio = Audio_Manager::Instance())
        audio->StopPlayingLoopSoundEffect(CharacterBehaviour::BoatSound, destroy);
}
} // namespace

void CharacterBehaviour::OnStart()
{
    _isGrounded = true;
    // From here on physics moves the body, which was built kinematic.
    RigidBd()._isKinematic = false;
    auto& contacts = GetObject().GetOrAdd<Contacts>();
    contacts.CollisionStayed.Add(*this, &CharacterBehaviour::HandleCollisionStay);
    contacts.CollisionEnded.Add(*this, &CharacterBehaviour::HandleCollisionExit);

    // Only the island has a controller.
    if (const auto controller = CharacterMovementManager::Instance())
    {
        controller->SetPlayer(*this);
        controller->JoyStickMode(false);
        controller->InitializeThirdPCamera();
    }
}

void CharacterBehaviour::OnDestroy()
{
    if (_isOnRaft)
        StopBoatSound(true);
}

void CharacterBehaviour::HandleCollisionStay(Collider& other)
{
    // The floor is still touched just after a jump begins. Without the speed check, that contact
    // would ground the avatar again and end the jump animation at once.
    if (!IsFloor(other) || RigidBd()._velocity.y > TakeOffSpeed)
        return;
    _isGrounded = true;
    GetAnimator().SetBool("Jumping", false);
}

void CharacterBehaviour::HandleCollisionExit(Collider& other)
{
    if (IsFloor(other))
        _isGrounded = false;
}

void CharacterBehaviour::Jump(float jumpForce)
{
    if (!_isGrounded || _isOnRaft)
        return;
    // Set at once instead of waiting for the contact to end, so a second press in between adds no
    // further impulse.
    _isGrounded = false;
    RigidBd().AddImpulse({0, jumpForce, 0});
    GetAnimator().SetBool("Jumping", true);
}

void CharacterBehaviour::SetWalking(bool isWalking)
{
    // Remembered on the raft too, so that LeaveRaft can bring back the right animation.
    _isWalking = isWalking;
    if (!_isOnRaft)
        GetAnimator().SetBool("Walking", isWalking);
    else if (isWalking)
        StartBoatSound();
    else
        StopBoatSound(false);
}

void CharacterBehaviour::GetOnRaft()
{
    Object& avatar = GetObject();
    CharacterMovementManager& controller = *CharacterMovementManager::Instance();
    // The raft becomes a child before the avatar is moved below, so it is carried along to the
    // water's height and through every later move.
    controller.SpawnRaft(avatar).SetParent(&avatar, Keep::World);
    // Height is frozen against physics because OnLateUpdate sets it by hand; any speed left from
    // walking or falling is dropped.
    RigidBd()._freezePosition.y = true;
    RigidBd()._velocity = {};
    _footCollider->SetEnabled(true);

    const Vec3 place = avatar.Position();
    avatar.SetPosition({place.x, controller.Water()->Position().y + _offset.y, place.z + _offset.z});
    GetAnimator().SetBool("Walking", false);
    GetAnimator().SetBool("Jumping", false);
    _isOnRaft = true;
    StartBoatSound();
}

void CharacterBehaviour::OnLateUpdate()
{
    if (!_isOnRaft)
        return;
    // Bobs at constant speed and turns round after each _maxAmplitude travelled. At a speed of 0.1
    // and a limit of 0.05, it would change direction about every 0.5 seconds. Time::Delta keeps
    // this independent of the frame rate.
    const float step = _amplitude * Time::Delta();
    GetObject().MoveBy({0, step * _direction, 0});
    _actualAmplitude += step;
    if (_actualAmplitude >= _maxAmplitude)
    {
        _actualAmplitude = 0;
        _direction = -_direction;
    }
}

void CharacterBehaviour::LeaveRaft()
{
    GetObject().SetParent(nullptr, Keep::World).MoveBy({0, 0.2f, 0});
    GetAnimator().SetBool("Walking", _isWalking);
    _footCollider->SetEnabled(false);
    RigidBd()._freezePosition.y = false;
    _isOnRaft = false;
    // Direction and distance start afresh, so the next trip does not inherit a half-finished
    // swing.
    _direction = -1;
    _actualAmplitude = 0;
    CharacterMovementManager::Instance()->RaftGo()->Destroy();
    StopBoatSound(true);
}

void CharacterBehaviour::ClicOnCharacter()
{
    // Steering by joystick waits for level 5 and for the end of any running tutorial.
    if (Tutorial_Manager::IsFlowRunning() || PlayerLevel() < FirstLevelToMove)
        return;
    CharacterMovementManager::Instance()->JoyStickMode(true);
    LogAnalytics("AvatarSelected");
}

void CharacterBehaviour::PlayRandomFootstepSound()
{
    PlaySound(fmt::format("AvatarFootsteps_{}", random::Range(0, FootstepSounds)));
}

void ColliderTriggerCharacter::OnCreate()
{
    GetObject().GetOrAdd<Contacts>().TriggerBegan.Add(*this, &ColliderTriggerCharacter::HandleTriggerEnter);
}

void ColliderTriggerCharacter::HandleTriggerEnter(Collider& other)
{
    const Ref<CharacterBehaviour> avatar = CharacterMovementManager::Instance()->Player();
    // The foot meets more than floors, and the player may not be set yet; only a floor touched
    // while sailing counts as landing.
    if (!IsFloor(other) || !avatar || !avatar->IsOnRaft())
        return;
    // Comes before the landing place is set, because LeaveRaft itself lifts the avatar by 0.2.
    avatar->LeaveRaft();

    // The shore is a wall above the water, from whose foot it would only fall back in.
    const Vec3 inset{0.25f, 0, 0.25f};
    const Bounds shore = other.WorldBounds();
    // Moves the avatar to the nearest point at least 0.25 inside the shore's edges. On a shore
    // from x = 0 to 10, an avatar at -0.4 lands at 0.25, while one at 4 keeps its x. The clamped
    // height is not used: the next line takes the shore's top plus 0.1.
    const Vec3 landing = glm::clamp(avatar->GetObject().Position(), shore.min + inset, shore.max - inset);
    avatar->GetObject().SetPosition({landing.x, shore.max.y + 0.1f, landing.z});
}
} // namespace tov

#pragma once

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Template.h"
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaHoop.h"

#include <array>

namespace tov
{
class Animator;
}

namespace tov::flyer
{
// The bee: its flap, its shields, and what happens when it meets something.
class MiniGames_VazUrudedaPlayer : public Component
{
public:
    static constexpr size_t StreakTiers = 5;

    void Push() { Flap(pushForce); }
    void HalfPush() { Flap(pushForce / 2); }
    void SetFrozen(bool isFrozen);
    bool IsFrozen() const { return body->_isKinematic; }
    // Undoes what the level's effects and the slow-down did.
    void RestoreStartValues();
    // Freezes it where it is, with its start values.
    void ResetPlayer();
    void Blink();
    void ResetColor();

    bool HasShield() const { return _hasShield; }
    void StartShield();
    void LoseShield();
    void StartSuperShield(float seconds);
    // A grace period, in which no life is lost.
    void StartInvisibleShield(float seconds);

    void OnCollision(Collider& other);
    void OnTrigger(Collider& other);
    void PassThroughHoop(MiniGames_VazUrudedaHoop& hoop);
    void MissHoop(MiniGames_VazUrudedaHoop& hoop);
    // Shows the streak: label, trail and a jolt of the camera.
    void CheckBuzzingLevel();

    Ref<MiniGames_VazUrudedaManager> gameManager;
    Ref<SpriteRenderer> spriteRenderer;
    // They blink with the picture.
    Ref<SpriteRenderer> wings;
    Ref<Body2D> body;
    Ref<CircleCollider2D> collider;
    Ref<Animator> animator;
    // Leans with the flight, and turns over with gravity.
    Ref<Object> look;
    // Worn while the animator's "Inverted" is set.
    Ref<Object> sunglasses;

    float speed = 2;
    float pushForce = 300;
    Ref<Object> superShield;
    Ref<SpriteRenderer> shield;
    std::array<Template, StreakTiers> buzzingVFXTemplates;
    std::array<Ref<Object>, StreakTiers> buzzingTrailVFX;
    Ref<Object> speedUpTrailVFX;
    std::string buzzing1SFX = "FlyerBuzz";
    std::string normalDunkSFX = "FlyerPass";
    std::string heartPickupSFX = "FlyerHeart";

    bool invisibleShield = false;
    Vec3 initialPosition;
    float initialSpeed = 0;
    float initialPlayerMass = 1;
    float initialPlayerGravityScale = 1;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void Flap(float force);
    void EnterPassage(MiniGames_VazUrudedaHoop& hoop, const Object& trigger);
    void Reward(HoopType type);
    void RewardCleanPass(MiniGames_VazUrudedaHoop& hoop);

    // The push of the latest flap, until the next fixed step: two flaps within one step must not add up.
    float _pendingPush = 0;
    // Set by each flap: a change of `speed` shows only then.
    float _flightSpeed = 0;
    float _lean = 0;
    bool _hasShield = false;
    RoutineHandle _superShieldEnd;
    RoutineHandle _graceEnd;
};
} // namespace tov::flyer

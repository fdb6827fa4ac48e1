/*
 * Moves contestants, their shadows and the camera about a stage. Most of these components first
 * claim the single place of their kind, and a second one destroys its own object. After that they
 * act on calls or events: spawners show characters, the mover notes the start of the game, and the
 * intro runs a timed camera routine.
 */
#include "game/arena/contestants/StageMovers.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "game/arena/match/Arena_Progression.h"

namespace tov
{
void Arena_AvatarSpawner::Initialize()
{
    // Both characters stay hidden until their own spawn call, which switches the object on before
    // it triggers the animation.
    ClaimInstance();
    _spawnerA->SetActive(false);
    _spawnerB->SetActive(false);
}

void Arena_AvatarSpawner::SpawnA()
{
    _spawnerA->SetActive(true);
    _animatorA->SetTrigger("Spawn");
}

void Arena_AvatarSpawner::SpawnEnnemy()
{
    _spawnerB->SetActive(true);
    _animatorB->SetTrigger("Spawn");
}

void Arena_CharacterMover::Initialize()
{
    // A duplicate that loses the claim is about to be destroyed, so it does not subscribe.
    if (ClaimInstance())
        Arena_Progression::OnGameStart.Add(*this, &Arena_CharacterMover::HandleGo);
}

void Arena_CharacterFollower::OnLateUpdate()
{
    if (!target)
        return;
    const Vec3 position = GetObject().Position();
    // Height is left alone, so hops do not lift the follower. With a Damp of 100 and a frame of
    // 0.005 seconds the blend is 0.5: half of the remaining depth is covered.
    GetObject().SetPosition({position.x, position.y, Lerp(position.z, target->Position().z, Time::Delta() * Damp)});
}

void Arena_StepMover::HideAllSteps()
{
    _pathBAnimator->SetTrigger("HideAll");
    _pathAAnimator->SetTrigger("HideAll");
}

void Arena_StepMover::MoveMyStep()
{
    log::Info("MOVE STEP");
    _pathBAnimator->SetEnabled(false);
}

void Arena_StepMover::MoveEnnemySteps()
{
    log::Info("MOVE STEP");
    _pathAAnimator->SetEnabled(false);
}

void Arena_IntroManager::Initialize()
{
    if (ClaimInstance())
        Start(CameraToGamePos());
}

Routine Arena_IntroManager::Travel(Ref<Object> destination)
{
    const auto stepsPerSecond = static_cast<float>(_fpsCamMov);
    // Progress is counted in placements, not in measured time: 2 seconds at 50 a second adds 0.01
    // each time. Every trip departs from the start pose, whichever destination is given.
    for (float progress = 0; progress < 1; progress += 1 / (_durationCamMov * stepsPerSecond))
    {
        const float blend = _camTravellingEase.Evaluate(progress);
        _camera->SetPosition(Lerp(_startCamPos->Position(), destination->Position(), blend));
        _camera->SetEuler(Lerp(_startCamPos->Euler(), destination->Euler(), blend));
        co_await Seconds(1 / stepsPerSecond);
    }
}
} // namespace tov

#pragma once

#include "engine/animation/Curve.h"
#include "game/arena/FirstOfKind.h"

// Components that bring contestants on to a stage and move them and the camera about it.
namespace tov
{
class Animator;

// Shows the player's and the opponent's characters, each with its "Spawn" animation.
class Arena_AvatarSpawner : public FirstOfKind<Arena_AvatarSpawner>
{
public:
    void Initialize();
    void SpawnA();
    void SpawnEnnemy();

    Ref<Object> _spawnerA;
    Ref<Object> _spawnerB;
    Ref<Animator> _animatorA;
    Ref<Animator> _animatorB;
};

// Knows whether the contestants' race has started.
class Arena_CharacterMover : public FirstOfKind<Arena_CharacterMover>
{
public:
    struct PlayerController
    {
        Ref<Object> Controller;
        Ref<Object> Spawner;
    };

    void Initialize();
    void HandleGo() { _isRunning = true; }

    std::vector<PlayerController> _playersControllers;
    bool _isRunning = false;
    float _startXPosition = 0;
    float _endXPosition = 0;
};

// Follows a target in depth only.
class Arena_CharacterFollower : public Component
{
public:
    Ref<Object> target;
    float Damp = 100;

private:
    void OnLateUpdate() override;
};

// The two paths of steps: A is the opponent's, and B the player's.
class Arena_StepMover : public FirstOfKind<Arena_StepMover>
{
public:
    void Initialize() { ClaimInstance(); }
    void HideAllSteps();
    void MoveMyStep();
    void MoveEnnemySteps();

    Ref<Animator> _pathAAnimator;
    Ref<Animator> _pathBAnimator;
    std::vector<Vec3> _personalSteps;
    std::vector<Vec3> _ennemySteps;
};

// Takes a camera from its start pose to the game's or the end's, along a curve.
class Arena_IntroManager : public FirstOfKind<Arena_IntroManager>
{
public:
    void Initialize();
    Routine CameraToGamePos() { return Travel(_gameCamPos); }
    Routine CameraToEndPos() { return Travel(_endCamPos); }

    Ref<Object> _camera;
    Ref<Object> _startCamPos;
    Ref<Object> _gameCamPos;
    Ref<Object> _endCamPos;
    float _durationCamMov = 2;
    // Placements a second.
    int _fpsCamMov = 50;
    Curve _camTravellingEase{{0, 0}, {1, 1}};

private:
    Routine Travel(Ref<Object> destination);
};
} // namespace tov

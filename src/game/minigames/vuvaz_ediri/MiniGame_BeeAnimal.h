#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace tov
{
class Button;
}

namespace tov::bee
{
class MiniGame_Bee;

// A bee that flies straight on for four seconds, paused or not. Tapping it is a mistake.
class MiniGame_BeeAnimal : public Component
{
public:
    // At that place of the world or, without one, anywhere in its parent.
    void Initialize(MiniGame_Bee& game, std::optional<Vec3> position);

    Ref<Button> _button;
    // In units of the world a second.
    float _moveSpeed = 5;

private:
    void OnUpdate() override;
    void SpawnPosition(std::optional<Vec3> position);
    Routine WaitForDestroyBee();
    void DestroyBee();

    Ref<MiniGame_Bee> _loader;
};
} // namespace tov::bee

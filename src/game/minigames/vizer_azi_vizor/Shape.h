#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class ParticleEmitter;
}

namespace tov::blocks
{
class Block;
class BlockSpawner;
class Slot;

// A group of blocks from the tray. Let go over free cells, it leaves its blocks there; anywhere else, it flies back.
class Shape : public Component
{
public:
    static constexpr float GO_BACK_SPEED = 12;

    void InitShape(BlockSpawner& spawner);
    // Its blocks stay upright.
    void Turn(float degrees);
    // Lets go of it without placing it.
    void CancelDrag();
    // Where each block lies from the shape's own place, in cells.
    std::vector<Int2> Offsets() const;

    bool isDragged = false;

private:
    void OnUpdate() override;
    void FollowDrag();
    std::vector<Ref<Slot>> FreeSlotsBelow() const;
    void Place();
    void GoBackToShapeOriginPos();

    Ref<BlockSpawner> _originalSpawner;
    Vec3 _shapeOriginPos;
    std::vector<Ref<Block>> _blocks;
    Ref<ParticleEmitter> _dragParticles;
    // A free cell for each block at the last frame of the drag, or none at all.
    std::vector<Ref<Slot>> _landing;
};
} // namespace tov::blocks

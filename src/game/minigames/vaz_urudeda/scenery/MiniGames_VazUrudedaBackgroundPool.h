#pragma once

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace tov::flyer
{
class MiniGames_VazUrudedaManager;

// An endless row of scenery: a piece that is left behind jumps ahead of the last one.
class MiniGames_VazUrudedaBackgroundPool : public Component
{
public:
    void ResetPool();
    // Never shrinks.
    void ResetWidth();
    // Does nothing unless the piece is the hindmost.
    void Recycle(Object& piece);

    Ref<MiniGames_VazUrudedaManager> gameManager;
    // The extra gap between two pieces is drawn between these.
    float minOffset = 0;
    float maxOffset = 0;
    // The share of the camera's travel that the row goes along with: the higher, the further away it seems.
    float parallax = 0;

    std::vector<Ref<Object>> transforms;
    float width = 0;
    int poolCounter = 0;

private:
    void OnEnable() override { ResetPool(); }
    void OnLateUpdate() override;
};

// A piece of the row on its parent.
class RepeatingPiece : public Component
{
public:
    virtual Bounds WorldBounds() const = 0;
    void ResetPosition() { GetObject().SetPosition(initialPosition); }

    Ref<Camera> gameCamera;
    Ref<MiniGames_VazUrudedaBackgroundPool> pool;
    Vec3 initialPosition;

private:
    void OnEnable() override;
    void OnUpdate() override;
};

// A piece that is a sprite.
class MiniGames_VazUrudedaRepeatingBackground : public RepeatingPiece
{
public:
    Bounds WorldBounds() const override { return GetObject().Require<SpriteRenderer>().WorldBounds(); }
};

// A piece that is a field of particles.
class MiniGames_VazUrudedaRepeatingVFX : public RepeatingPiece
{
public:
    Bounds WorldBounds() const override;
};

// Shows the picture of the current level's theme.
class MiniGames_VazUrudedaBackgroundSelector : public Component
{
public:
    void Initialize();

    Ref<MiniGames_VazUrudedaManager> gameManager;
    Ref<SpriteRenderer> spriteRenderer;
    // By LevelBackgrounds.
    std::vector<SpritePtr> backgrounds;

private:
    void OnEnable() override;
};

// Smoke that thins and thickens for ever.
class MiniGames_VazUrudedaVolcanoSmoke : public Component
{
public:
    float period = 5;
    float lowestOpacity = 0.1f;

private:
    void OnStart() override;
};
} // namespace tov::flyer

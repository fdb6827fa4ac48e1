#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/WorldText.h"

namespace tov
{
class ParticleEmitter;
}

namespace tov::flyer
{
class MiniGames_VazUrudedaManager;

enum class HoopType
{
    None,
    rNarrow,
    rNormal,
    rWide,
    sPiledHoop,
    sMoving,
    sBuzzing,
    sShield,
    sLocked,
    sCarnivorous,
    sNarrowing,
    sDBonusBuzzingShield,
    rVeryNarrow,
    endHoop = 99
};

// One hoop of the row, which the bee has to drop through.
class MiniGames_VazUrudedaHoop : public Component
{
public:
    float Width() const { return hoopSprites.front()->LocalArea().Width(); }
    // Turns its opening towards the bee. The line past which it is missed stays upright.
    void Tilt(float degrees);
    void MovingHoopInitialize();
    // Takes the end hoop's cover away.
    void Open();
    void MarkPassed();
    // It stays solid.
    void MarkMissed();

    // The passages of a double bonus hoop rewrite it.
    HoopType currentType = HoopType::None;
    // It can still be passed or missed.
    bool isVisible = true;
    bool isCurrent = false;
    bool isWon = false;
    // The bee has brushed its rim.
    bool touched = false;

    // The first gives the hoop's width.
    std::vector<Ref<SpriteRenderer>> hoopSprites;
    std::vector<Ref<Object>> hoopColliders;
    std::vector<Ref<Object>> hoopTriggers;
    Ref<Object> missLine;
    Ref<ParticleEmitter> glowVFXA;
    Ref<ParticleEmitter> glowVFXB;

    // The part of a moving hoop that travels this far to either side, in this many seconds each way.
    Ref<Object> hoopParentTransform;
    float lineHeight = 0;
    float time = 0;

    // The cover of the end hoop, or of a locked one.
    Ref<Object> hoopClosed;
    Ref<Object> tutorial;
    Ref<Object> tutorialHUD;
    float initialYPos = 0;
    float earthquakeYPos = 0;

private:
    void OnStart() override;
    void Retire(float opacity);
};

// The chains across a locked hoop, and the switch that opens them.
class MiniGames_VazUrudedaLockedHoop : public Component
{
public:
    void Unlock();
    bool IsUnlocked() const { return _isUnlocked; }

    Ref<SpriteRenderer> signSpriteRenderer;
    Ref<SpriteRenderer> switchSpriteRenderer;
    Ref<SpriteRenderer> chainsSpriteRenderer;
    Ref<SpriteRenderer> lockpadSpriteRenderer;
    Ref<Object> chains;
    Ref<WorldText> lockedTxt;
    SpritePtr onSwitchSprite;
    SpritePtr unlockedSignSprite;

private:
    bool _isUnlocked = false;
};

// The board beside the end hoop of a Solo level, with the two objectives.
class MiniGames_VazUrudedaHoopEndSign : public Component
{
public:
    // Marks each objective as met or not.
    void EndGame();

    Ref<MiniGames_VazUrudedaManager> gameManager;
    Ref<WorldText> objTotalBuzzNbText;
    Ref<Object> objTotalBuzzYes;
    Ref<Object> objTotalBuzzNo;
    Ref<WorldText> objMaxBuzzNbText;
    Ref<Object> objMaxBuzzYes;
    Ref<Object> objMaxBuzzNo;

private:
    void OnUpdate() override;
};

// A pick-up that gives the bee a shield.
class MiniGames_VazUrudedaHeartBonus : public Component
{
public:
    void PickUp();

    Ref<Object> pickupVFX;
    Ref<SpriteRenderer> spriteRenderer;
};
} // namespace tov::flyer

#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tov
{
class Button;
class Image;
class ParticleEmitter;
} // namespace tov

namespace tov::bee
{
class MiniGame_Bee;

enum class BeeCellType
{
    EMPTY,
    HONEY,
    RED
};

// One cell of the comb. Honey scores by the tap and is a miss when it runs out; a red cell scores nothing, and lets out
// a swarm unless it is tapped away in time.
class MiniGame_BeeCell : public Component
{
public:
    static constexpr int RedCellTaps = 3;

    void Initialize(MiniGame_Bee& game);
    // Fills it at random, for that many seconds.
    void Activate(float displayTime);
    // Pops a hidden cell in, and a shown one out.
    void ToggleApparition(bool destroy);

    // Filled: it cannot be drawn for activation.
    bool Activable() const { return _activable; }
    BeeCellType Type() const { return _type; }
    int TapsLeft() const { return _currentLife; }

    Ref<Image> _image;
    Ref<Button> _button;
    Ref<Object> _errorObject;
    Ref<ParticleEmitter> _redCellExplosion;
    Ref<ParticleEmitter> _honeySplash;
    // The empty cell, then entry k with k taps of honey, then the red cell.
    std::vector<SpritePtr> _cellHoneySpriteList;
    // By the taps left.
    std::vector<SpritePtr> _cellRedSpriteList;

private:
    void RandomHoney();
    Routine DisplayRoutine();
    void StopDisplayRoutine() { _display.Stop(); }
    void OnClickListener();
    void TapHoney();
    void TapRed();
    void Miss();
    void ShowEmpty();

    Ref<MiniGame_Bee> _loader;
    BeeCellType _type = BeeCellType::EMPTY;
    int _currentLife = 0;
    float _displayTime = 0;
    RoutineHandle _display;
    // The wobble of honey that is about to run out.
    Tween _hurry;
    bool _interactable = false;
    bool _activable = false;
};
} // namespace tov::bee

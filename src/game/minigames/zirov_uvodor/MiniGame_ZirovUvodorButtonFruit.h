#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace tov
{
class Button;
}

namespace tov::fruits
{
class MiniGame_ZirovUvodorLoader;
class MiniGame_ZirovUvodorPawnedFruit;

// The button of one kind: it stops the fruit of that kind that is nearest to its target.
class MiniGame_ZirovUvodorButtonFruit : public Component
{
public:
    void AddFruit(MiniGame_ZirovUvodorPawnedFruit& fruit);
    void RemoveFruit(MiniGame_ZirovUvodorPawnedFruit& fruit);
    // Comes to rest and forgets its fruits.
    void Refresh();

    Ref<MiniGame_ZirovUvodorLoader> _loader;
    Ref<Button> _button;

private:
    void OnCreate() override;
    void OnEnable() override { _answer.Kill(); }
    void DetectClosestFruit();
    void Shake();

    std::vector<Ref<MiniGame_ZirovUvodorPawnedFruit>> _fruitList;
    // The punch or the shake, during which presses are ignored.
    Tween _answer;
};
} // namespace tov::fruits

/*
 * Answers a press by picking the nearest flying fruit of its kind, stopping it, and passing a
 * scored stop on to the loader's count. The loader fills and empties _fruitList, while _answer
 * holds the running punch or shake that blocks further presses.
 */
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorButtonFruit.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorLoader.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorPawnedFruit.h"

namespace tov::fruits
{
void MiniGame_ZirovUvodorButtonFruit::OnCreate()
{
    _button->Clicked.Add(*this, &MiniGame_ZirovUvodorButtonFruit::DetectClosestFruit);
}

void MiniGame_ZirovUvodorButtonFruit::AddFruit(MiniGame_ZirovUvodorPawnedFruit& fruit)
{
    _fruitList.push_back(fruit);
}

void MiniGame_ZirovUvodorButtonFruit::RemoveFruit(MiniGame_ZirovUvodorPawnedFruit& fruit)
{
    std::erase(_fruitList, Ref(fruit));
}

void MiniGame_ZirovUvodorButtonFruit::Refresh()
{
    _answer.Kill();
    _fruitList.clear();
}

void MiniGame_ZirovUvodorButtonFruit::DetectClosestFruit()
{
    if (_answer.IsActive())
        return;
    std::erase(_fruitList, nullptr);
    if (_fruitList.empty())
    {
        Shake();
        return;
    }

    auto& fruit = *std::ranges::min(_fruitList, {}, [](const auto& flying) { return flying->GetDistanceWithTarget(); });
    // Forgotten before it is stopped, so that the next press cannot choose it again, whether this
    // one scores or misses.
    _loader->ForgetFruit(fruit);
    if (!fruit.StopMovement())
    {
        Shake();
        return;
    }
    // Started before the count, because the stop that completes the stage leads to Refresh, which
    // has to find this punch to kill it.
    _answer = tween::PunchScale(GetObject(), 0.3f, 0.25f);
    _loader->CheckFruitClickedCount(fruit.Type());
}

void MiniGame_ZirovUvodorButtonFruit::Shake()
{
    _answer = tween::ShakePosition(GetObject(), 50, 0.25f, {.vibrato = 20});
}
} // namespace tov::fruits

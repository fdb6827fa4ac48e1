/*
 * Gives the tests a scripted player that acts once per call: it looks for a flying fruit near its
 * target and taps the button of that type. The distance at which it presses changes after each
 * press, which makes it slightly uneven yet repeatable.
 */
#pragma once

#include "core/Random.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorButtonFruit.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorLoader.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorPawnedFruit.h"
#include "support/Stage.h"

namespace tov::fruits
{
// Plays Zirov Uvodor with a steady hand: it sees a fruit coming and presses about when it arrives, a little early or
// late.
class FruitPlayer
{
public:
    using Fruit = MiniGame_ZirovUvodorPawnedFruit;

    explicit FruitPlayer(test::Stage& stage) : _stage(stage) {}

    // Returns the first fruit that matches, or an empty Ref when none does.
    static Ref<Fruit> FindFruit(const std::function<bool(const Fruit&)>& matches)
    {
        for (Fruit* fruit : World::Get().FindAll<Fruit>())
            if (matches(*fruit))
                return fruit;
        return nullptr;
    }
    static MiniGame_ZirovUvodorLoader& Game() { return *World::Get().Find<MiniGame_ZirovUvodorLoader>(); }

    void Press(FruitType type)
    {
        _stage.TapAt(test::Stage::PointOf(Game()._fruitButtonList[GetFruitIndex(type)]->GetObject()));
    }

    void operator()()
    {
        const auto isDue = [this](const Fruit& fruit) {
            return fruit.IsFlying() && fruit.GetDistanceWithTarget() < _lead;
        };
        if (const Ref<Fruit> fruit = FindFruit(isDue))
        {
            Press(fruit->Type());
            // With the first lead of 0.5, a fruit at 0.6 is left alone and one at 0.45 is pressed.
            // The next lead is then drawn between 0.25 and 1.
            _lead = _hand.Range(0.25f, 1.f);
        }
    }

private:
    test::Stage& _stage;
    // The fixed seed gives the same series of leads in each run.
    Random _hand{7};
    float _lead = 0.5f;
};
} // namespace tov::fruits

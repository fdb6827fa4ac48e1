#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace tov
{
class Rect;
}

namespace tov::fruits
{
class MiniGame_ZirovUvodorLoader;

// Sends a fruit in from a side of the screen whenever the game asks for one and has a free target for it.
class MiniGame_ZirovUvodorSpawnerManager : public Component
{
public:
    Ref<MiniGame_ZirovUvodorLoader> _loader;
    // They lie outside the fruits' area, and are the parents of the fruits.
    std::vector<Ref<Rect>> _spawnerTransformList;
    Ref<Rect> _fruitsAreaTransform;
    Template _fruitPawnTemplate;

private:
    void OnCreate() override;
    void SpawnFruit();
    void Refresh();
};
} // namespace tov::fruits

/*
 * Turns each SpawnFruit request into at most one fruit, placed on a random spawner and aimed at a
 * free target. A request that finds no free kind or target lapses, and the loader's next one tries
 * again.
 */
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorSpawnerManager.h"

#include "engine/ui/Rect.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorLoader.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorPawnedFruit.h"

namespace tov::fruits
{
void MiniGame_ZirovUvodorSpawnerManager::OnCreate()
{
    _loader->SpawnFruit.Add(*this, &MiniGame_ZirovUvodorSpawnerManager::SpawnFruit);
    _loader->OnLevelLaunch.Add(*this, &MiniGame_ZirovUvodorSpawnerManager::Refresh);
}

void MiniGame_ZirovUvodorSpawnerManager::SpawnFruit()
{
    const FruitType type = _loader->GetUnspawnedType();
    if (type == FruitType::Unassigned)
        return;
    const Ref<MiniGame_ZirovUvodorTarget> target = _loader->GetRandomTarget(type);
    // A stopped fruit frees its kind at once but holds its target until it is destroyed, so the
    // target drawn may still be taken.
    if (!target || target->IsAssigned())
        return;

    const Rect& spawner = *random::Pick(_spawnerTransformList);
    auto& fruit = Instantiate<MiniGame_ZirovUvodorPawnedFruit>(_fruitPawnTemplate, spawner.GetObject(), "Fruit");
    // Placed before Initialize, which takes the direction of flight from this position.
    Rect::Of(fruit.GetObject()).SetAnchoredPosition({0, random::Range(-0.5f, 0.5f) * spawner.Height()});
    fruit.Initialize(*target, *_fruitsAreaTransform, *_loader);
    _loader->OnFruitSpawned.Raise(fruit);
}

void MiniGame_ZirovUvodorSpawnerManager::Refresh()
{
    for (const Ref<Rect>& spawner : _spawnerTransformList)
        spawner->GetObject().DestroyChildren();
}
} // namespace tov::fruits

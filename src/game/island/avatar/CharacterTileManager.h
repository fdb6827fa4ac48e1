#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// Keeps the player's animal standing on its tile, except in build mode.
class CharacterTileManager : public Singleton<CharacterTileManager>
{
public:
    // Replaces the avatar with a new one, of the player's present kind and look.
    void SpawnCharacter();
    void DestroyCharacter();
    Ref<Object> SpawnedCharacter() const { return _character; }

    // At first a placeholder, whose parent and place the avatars take.
    Ref<Object> _character;

private:
    void OnEnable() override;
    void OnDisable() override;
    void TakePlaceholdersPlace();

    Ref<Object> _spawnTransform;
    Vec3 _initialCharacterLocalPosition;
};
} // namespace tov

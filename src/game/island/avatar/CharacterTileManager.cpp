/*
 * Swaps the avatar on its tile as build mode comes and goes. The placeholder's parent and local
 * position are noted once and it is destroyed; later avatars are made at that spot. _character
 * refers to whichever of them is standing there, and is empty in between.
 */
#include "game/island/avatar/CharacterTileManager.h"

#include "game/island/avatar/Character.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/player/PlayerManager.h"

namespace tov
{
void CharacterTileManager::OnEnable()
{
    TakePlaceholdersPlace();
    PlayerManager& player = *PlayerManager::Instance();
    // A player without a name, or still called "unset", gets no avatar yet, though the placeholder
    // is already gone.
    const bool hasChosen = !player.Name.empty() && player.Name != "unset";
    if (hasChosen && !BuildMode_Manager::Instance()->BuildMode())
        SpawnCharacter();
    player.SetIsCharacterTileDeploy(true);
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOn, &CharacterTileManager::DestroyCharacter);
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOff, &CharacterTileManager::SpawnCharacter);
}

void CharacterTileManager::OnDisable()
{
    // On the way out of a scene the PlayerManager may go first.
    if (PlayerManager::Exists())
        PlayerManager::Instance()->SetIsCharacterTileDeploy(false);
    DestroyCharacter();
}

// Only once: an avatar may have walked far from its tile.
void CharacterTileManager::TakePlaceholdersPlace()
{
    // A stored parent doubles as the mark that this has been done.
    if (_spawnTransform)
        return;
    _initialCharacterLocalPosition = _character->LocalPosition();
    _spawnTransform = _character->Parent();
    DestroyCharacter();
}

void CharacterTileManager::SpawnCharacter()
{
    TakePlaceholdersPlace();
    DestroyCharacter();
    const std::vector<Template>& templates = CharacterMovementManager::Instance()->CharacterTemplates;
    int index = PlayerManager::Instance()->CharacterIndex;
    if (index < 0 || index >= std::ssize(templates))
    {
        // An index without a template falls back to the first animal, so the tile is not left
        // empty.
        log::Warning("There is no character {}", index);
        index = 0;
    }
    _character =
        Instantiate(templates[index], *_spawnTransform, "Avatar").SetLocalPosition(_initialCharacterLocalPosition);
    _character->Require<Character>().DisplayAllAccessories(true);
}

void CharacterTileManager::DestroyCharacter()
{
    // The field is emptied first, so SpawnedCharacter gives nothing from here on and a repeated
    // call has no effect. Switching the object off hides it even if its destruction comes later.
    if (const Ref<Object> character = std::exchange(_character, {}))
        character->SetActive(false).Destroy();
}
} // namespace tov

/*
 * Changes the avatar and stores each choice. The accessory setters share one helper, which calls
 * the matching display method on the selected character, and they keep the index it returns, not
 * the one asked for.
 */
#include "game/player/PlayerManager.h"

#include "game/island/avatar/Character.h"
#include "game/island/avatar/CharacterManager.h"
#include "game/island/avatar/CharacterTileManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
int Wear(int (Character::*display)(int), int index, const std::string& key)
{
    // A character must be selected before any of the accessory setters is called.
    Character& model = *CharacterManager::Instance()->SelectedCharacter();
    const int applied = (model.*display)(index);
    // The write is started but not awaited, so the setters return at once.
    CloudDatabase::SetValueAsync(DatabaseNode::Player, "avatar/" + key, applied);
    return applied;
}
} // namespace

void PlayerManager::SetCharacterIndex(int index)
{
    CharacterIndex = index;
    CloudDatabase::SetValueAsync(DatabaseNode::Player, "avatarIndex", index);
    // The index is kept and stored even when there is no tile manager to show the new character.
    if (CharacterTileManager::Exists())
        CharacterTileManager::Instance()->SpawnCharacter();
}

void PlayerManager::SetHatIndex(int index)
{
    Character.HatIndex = Wear(&tov::Character::DisplayHat, index, "hatIndex");
}

void PlayerManager::SetCollarIndex(int index)
{
    Character.CollarIndex = Wear(&tov::Character::DisplayCollar, index, "collarIndex");
}

void PlayerManager::SetBeltIndex(int index)
{
    Character.BeltIndex = Wear(&tov::Character::DisplayBelt, index, "beltIndex");
}

void PlayerManager::SetSkinIndex(int index)
{
    Character.SkinIndex = Wear(&tov::Character::DisplaySkin, index, "skinIndex");
}
} // namespace tov

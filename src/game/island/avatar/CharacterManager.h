#pragma once

#include "game/app/Singleton.h"

namespace tov
{
class Character;

// ENTRY POINT
class CharacterManager : public Current<CharacterManager>
{
public:
    Ref<Character> SelectedCharacter() const { return _selectedCharacter; }

private:
    Ref<Character> _selectedCharacter;
};
} // namespace tov

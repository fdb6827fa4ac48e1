#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class CharacterTileManager : public Singleton<CharacterTileManager>
{
public:
    void SpawnCharacter() {}
};
} // namespace tov

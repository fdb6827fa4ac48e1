#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class CharacterMovementManager : public Current<CharacterMovementManager>
{
public:
    bool IsMoveModeOn() const { return false; }
};
} // namespace tov

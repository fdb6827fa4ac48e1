#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Thanks_Manager : public Current<Thanks_Manager>
{
public:
    using Current::BecomeInstance;
};
} // namespace tov

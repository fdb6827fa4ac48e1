#pragma once

#include "engine/scene/Component.h"
#include "game/arena/match/EndGameOutcome.h"

namespace tov
{
// ENTRY POINT
class VezivuvEndGameStatusPopup : public Component
{
public:
    void Show(EndGameOutcome /*outcome*/) {}
};
} // namespace tov

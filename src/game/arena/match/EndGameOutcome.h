#pragma once

namespace tov
{
// How a match ended for the local player.
enum class EndGameOutcome
{
    WIN,
    LOSE,
    DRAW
};
} // namespace tov

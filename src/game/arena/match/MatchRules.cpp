/*
 * Decides when a rising score earns a flag and what a finished match pays, from plain values
 * alone.
 */
#include "game/arena/match/MatchRules.h"

namespace tov
{
bool FlagLadder::Climb(float score)
{
    // With a first step of 10 and a growth of 1.5, a score of 10 earns a flag and opens a step of
    // 15, so the next flag comes at 25. A ladder without steps earns none.
    if (_steps.empty() || score - _lastFlagScore < _steps.back())
        return false;
    _lastFlagScore += _steps.back();
    _steps.push_back(_steps.back() * _growth);
    return true;
}

float FlagLadder::Progress(float score) const
{
    return _steps.empty() ? 0 : Clamp01((score - _lastFlagScore) / _steps.back());
}

int MatchResult::RequestFlags() const
{
    // Tested ahead of the modes, so even a Multi win pays no flags below level 4.
    if (!areFlagsGainable || playerLevel < FirstLevelWithFlags)
        return 0;
    if (mode == VezivuvGameMode::Challenge)
        return isFirstGame ? std::max(flagsWon, 4) : flagsWon;
    if (mode == VezivuvGameMode::Solo)
        return outcome == EndGameOutcome::WIN ? 2 : 0;
    if (outcome == EndGameOutcome::WIN)
        return 4;
    return outcome == EndGameOutcome::DRAW ? 2 : 1;
}

int MatchResult::RequestTickets() const
{
    if (mode == VezivuvGameMode::Solo)
        return isFirstGame || flagsWon >= SOLO_FLAG_VALUE_TO_WIN_TICKET;
    return mode == VezivuvGameMode::Multi && outcome == EndGameOutcome::WIN;
}

int MatchResult::RequestSeeds() const
{
    if (mode == VezivuvGameMode::Challenge)
        return isFirstGame || flagsWon >= SOLO_FLAG_VALUE_TO_WIN_SEED;
    if (mode == VezivuvGameMode::Solo)
        return outcome == EndGameOutcome::WIN;
    return outcome != EndGameOutcome::LOSE;
}
} // namespace tov

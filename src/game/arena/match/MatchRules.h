#pragma once

#include "game/arena/match/EndGameOutcome.h"
#include "game/hub/VezivuvManager.h"

// The figures of a match, apart from its screens and its room.
namespace tov
{
// The growing score steps at which an offline match wins its flags.
class FlagLadder
{
public:
    FlagLadder() = default;
    FlagLadder(float firstStep, float growth) : _steps{firstStep}, _growth(growth) {}

    // Yields whether that score fills the current step, and then opens the next: one flag at most, however high it is.
    bool Climb(float score);
    // How much of the current step that score fills.
    float Progress(float score) const;
    // What a loss of points stops at: the size of the last step filled.
    float Floor() const { return _steps.size() >= 2 ? _steps[_steps.size() - 2] : 0; }
    // The size of every step opened so far.
    const std::vector<float>& Steps() const { return _steps; }

private:
    std::vector<float> _steps;
    float _growth = 1;
    float _lastFlagScore = 0;
};

// Where a tug of war stands: at 1 the player leads by `decisiveLead`, at 0 the opponent does.
constexpr float TugPosition(float mine, float theirs, float decisiveLead)
{
    return (mine - theirs) / (2 * decisiveLead) + 0.5f;
}

constexpr bool IsTugDecided(float position)
{
    return position >= 1 || !(position > 0);
}

constexpr EndGameOutcome OutcomeOfScores(float mine, float theirs)
{
    if (mine == theirs)
        return EndGameOutcome::DRAW;
    return mine > theirs ? EndGameOutcome::WIN : EndGameOutcome::LOSE;
}

// A finished match, and what it pays.
struct MatchResult
{
    static constexpr int SOLO_FLAG_VALUE_TO_WIN_SEED = 2;
    static constexpr int SOLO_FLAG_VALUE_TO_WIN_TICKET = 4;
    static constexpr int FirstLevelWithFlags = 4;

    int RequestFlags() const;
    int RequestTickets() const;
    int RequestSeeds() const;

    VezivuvGameMode mode;
    EndGameOutcome outcome;
    int flagsWon = 0;
    // The player's first finished match, or one of the tutorial.
    bool isFirstGame = false;
    int playerLevel = FirstLevelWithFlags;
    bool areFlagsGainable = true;
};
} // namespace tov

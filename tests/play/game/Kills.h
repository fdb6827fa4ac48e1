#pragma once

#include "core/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tov::test
{
// Stops the game with SIGKILL, over and over, at random moments of a seeded player's play and often right after a tap
// that spends or earns, and starts it again on the same device and world each time. What the new start finds is held
// against what the game had shown as done before it was stopped.
//
//     const KillFigures figures = KillRepeatedly({.seed = 1, .kills = 200});
struct KillOptions
{
    std::uint64_t seed = 1;
    int kills = 200;
    // When set, the player favours these controls alone, and every kill comes within a moment of a tap on one of them
    // that spends or earns.
    std::vector<std::string> favourites;
    // When set, the kills that come within a moment of a tap come after a tap on one of these.
    std::vector<std::string> after;
};

struct KillFigures
{
    int kills = 0;
    // Seeds, tickets, orbs, items, donations, building levels, xp, levels and codes that the game had shown as done and
    // the next start did not find, or found only in part; and those that it found more than once.
    int lost = 0;
    int doubled = 0;
    // Taps that spend or earn, among all of the player's.
    int spendingTaps = 0;
    // Starts that did not reach a settled island, and error lines.
    int stuck = 0;
    int errorLines = 0;
    // What was lost or doubled, and where, the first few times.
    std::vector<std::string> faults;
};

KillFigures KillRepeatedly(KillOptions options);
// Judges what a start said before its kill against what the next start settled on, as KillRepeatedly does.
KillFigures JudgeHeard(const std::vector<std::string>& before, const std::vector<std::string>& after);
} // namespace tov::test

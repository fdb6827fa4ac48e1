#pragma once

namespace tov
{
// What a counter shows. There is none for LEVEL.
enum class GainType
{
    SEED,
    TICKET,
    LEVEL,
    XP
};

// A gain, or with a negative amount a loss, for the counters to play.
struct ResourceChange
{
    tov::GainType GainType;
    int ChangeAmount;
};
} // namespace tov

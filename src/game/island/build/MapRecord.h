#pragma once

#include "core/Math.h"

#include <string>

namespace tov
{
// Where and how an item stands: the "data" text of its record, "x$z$E$R$D".
struct Placement
{
    // Nothing for a text that cannot be read. An unreadable E is only logged, and leaves the item on the lowest level.
    static std::optional<Placement> Parse(std::string_view text);
    std::string ToText() const;

    Int2 cell;
    // E, in quarters of a unit, from 0 to 4.
    float height = 0;
    int quarterTurns = 0;
    // One digit for each decoration slot.
    std::string decorations;
};

// The record of one placed item, below the player's node.
namespace map_record
{
inline constexpr const char* IdField = "IdCollectable";
inline constexpr const char* DataField = "data";

inline std::string PathOf(const std::string& key)
{
    return "/maps/" + key;
}
} // namespace map_record
} // namespace tov

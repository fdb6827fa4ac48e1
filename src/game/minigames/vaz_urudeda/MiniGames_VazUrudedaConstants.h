/*
 * Gives the flying game its shared vocabulary: the modes, bonuses and hoop sizes as enums, and the
 * gap lengths and tag strings as constants.
 */
#pragma once

namespace tov::flyer
{
enum class GameMode
{
    None,
    Solo,
    Challenge,
    Multi
};
enum class BonusType
{
    None,
    Shield,
    Buzzing,
    Retry
};
enum class HoopSize
{
    None,
    VeryNarrow,
    Narrow,
    Normal,
    Wide
};

// The gaps between hoops, and the tags by which the bee knows what it has met.
namespace MiniGames_VazUrudedaConstants
{
// The four gaps rise by 1.5 each time: 3, 4.5, 6, 7.5.
inline constexpr float shortDistance = 3;
inline constexpr float normalDistance = 4.5f;
inline constexpr float mediumDistance = 6;
inline constexpr float farthestDistance = 7.5f;

// The strings bear no relation to the constants' names, so code that compares tags should go
// through these constants and not spell the text out.
inline constexpr const char* wallsTag = "Floor";
inline constexpr const char* hoopsTag = "Tile";
inline constexpr const char* missedHoopsTag = "Fly";
inline constexpr const char* buzzingCollidersTag = "Jauges";
inline constexpr const char* doubleBuzzingTag = "Climb";
inline constexpr const char* doubleShieldTag = "Stair";
inline constexpr const char* lockedSwitchTag = "Animal";
inline constexpr const char* narrowingTag = "Water";
inline constexpr const char* endTag = "MalusIndicator";
inline constexpr const char* heartTag = "SelectTile";
} // namespace MiniGames_VazUrudedaConstants

namespace constants = MiniGames_VazUrudedaConstants;
} // namespace tov::flyer

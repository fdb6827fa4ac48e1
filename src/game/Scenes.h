#pragma once

#include <cstdint>

namespace tov
{
namespace scenes
{
inline constexpr const char* Start = "QVY_Start";
inline constexpr const char* Island = "QVY_Island";
inline constexpr const char* Arena = "QVY_Arena";
// The developer tools, which only a launch option opens.
inline constexpr const char* Editor = "QVY_DatabaseEditor";
inline constexpr const char* Icons = "QVY_ScreenShots";
} // namespace scenes

// The layers by which cameras and rays pick their objects.
namespace layers
{
enum : int
{
    Default,
    Water,
    Impact,
    Loot,
    OrbScene,
    OrbPicture,
    CharacterMenu,
    Portrait,
    Minigame,
};

template <class... Layer>
constexpr std::uint32_t Mask(Layer... layer)
{
    return ((1u << layer) | ...);
}
} // namespace layers
} // namespace tov

#pragma once

#include <cstdint>
#include <string_view>

namespace tov::bake
{

// FNV-1a: the same on every machine, which std::hash is not.
constexpr uint32_t Hash(std::string_view bytes)
{
    uint32_t hash = 2166136261u;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

} // namespace tov::bake

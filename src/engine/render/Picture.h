#pragma once

#include "core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov
{

// Pixels in main memory: four bytes each (red, green, blue, straight alpha), the top row first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Picture() = default;
    Picture(int width, int height, Color fill = {0, 0, 0, 0});

    // Reads PNG or JPEG bytes; nothing when they are not a picture.
    static std::optional<Picture> Decode(std::string_view bytes);
    static std::optional<Picture> Load(const std::filesystem::path& file);

    std::string ToPng() const;
    // Writes a PNG file, creating its folder; throws when it cannot.
    void Save(const std::filesystem::path& file) const;

    bool IsEmpty() const { return pixels.empty(); }
    // x counts from the left, y from the top.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    // Lays another picture over this one, its top left corner at (x, y).
    void Paste(const Picture& other, int x, int y);
};

} // namespace tov

/*
 * Holds pictures as rows of RGBA bytes and converts them from and to encoded files. Load and Save
 * only add file access to Decode and ToPng. Paste blends pixel by pixel through At and Set, which
 * translate between bytes and colours from 0 to 1.
 */
#include "engine/render/Picture.h"

#include "core/Files.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace tov
{
namespace
{

// Pictures also come from other players: a few bytes must not be able to claim gigabytes.
constexpr int LargestSide = 8192;

uint8_t ToByte(float value)
{
    // Adding a half before the cut rounds to the nearest byte: 0.5 becomes 128. Values outside 0
    // to 1 are clamped first, as they would not fit.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

} // namespace

Picture::Picture(int width, int height, Color fill) : width(width), height(height), pixels(size_t(width) * height * 4)
{
    const uint8_t bytes[] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::copy_n(bytes, 4, &pixels[i]);
}

std::optional<Picture> Picture::Decode(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    Picture picture;
    // This reads only the header, so an oversized picture is turned down before its pixels are
    // given memory.
    if (!stbi_info_from_memory(data, length, &picture.width, &picture.height, nullptr))
        return std::nullopt;
    if (picture.width > LargestSide || picture.height > LargestSide)
        return std::nullopt;
    // The 4 asks for RGBA whatever the source holds, which is what the size computed below relies
    // on.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &picture.width, &picture.height, nullptr, 4);
    if (!decoded)
        return std::nullopt;
    picture.pixels.assign(decoded, decoded + size_t(picture.width) * picture.height * 4);
    stbi_image_free(decoded);
    return picture;
}

std::optional<Picture> Picture::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = ReadFile(file);
    return bytes ? Decode(*bytes) : std::nullopt;
}

std::string Picture::ToPng() const
{
    std::string png;
    // The encoder hands over its output through this callback, which may run more than once, so it
    // appends.
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    };
    if (IsEmpty() || !stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4))
        throw std::runtime_error("The picture cannot be encoded");
    return png;
}

void Picture::Save(const std::filesystem::path& file) const
{
    // A bare file name has no folder to create.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    // Encoding finishes before the file is touched, so a picture that cannot be encoded leaves an
    // existing file alone.
    WriteFileAtomically(file, ToPng());
}

Color Picture::At(int x, int y) const
{
    // With a width of 10, the pixel at (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* pixel = &pixels.at((size_t(y) * width + x) * 4);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Picture::Set(int x, int y, Color color)
{
    uint8_t* pixel = &pixels.at((size_t(y) * width + x) * 4);
    pixel[0] = ToByte(color.r);
    pixel[1] = ToByte(color.g);
    pixel[2] = ToByte(color.b);
    pixel[3] = ToByte(color.a);
}

void Picture::Paste(const Picture& other, int x, int y)
{
    // Both loops cover only the overlap: with y = -2 the first two rows of the other picture are
    // skipped, and rows beyond the bottom edge are never reached.
    for (int row = std::max(0, -y); row < std::min(other.height, height - y); ++row)
    {
        for (int column = std::max(0, -x); column < std::min(other.width, width - x); ++column)
        {
            const Color over = other.At(column, row);
            // Besides saving work, this keeps alpha above 0 for the division below.
            if (over.a == 0)
                continue;
            const Color under = At(x + column, y + row);
            // Straight alpha has to be weighted: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and
            // the upper colour counts for 0.5 / 0.75, two thirds.
            const float alpha = over.a + under.a * (1 - over.a);
            const auto mix = [&](float top, float bottom) { return glm::mix(bottom, top, over.a / alpha); };
            Set(x + column, y + row, {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), alpha});
        }
    }
}

} // namespace tov

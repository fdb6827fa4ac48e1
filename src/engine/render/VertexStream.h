#pragma once

#include "core/Math.h"
#include "engine/render/GlName.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tov
{

// One field of a vertex: up to four floats, or a packed colour.
enum class VertexField
{
    Float2 = 2,
    Float3 = 3,
    PackedColor
};

// Four bytes, red first in memory, from values that are clamped to 0..1.
inline uint32_t PackColor(Vec3 rgb, float alpha)
{
    const auto byte = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    return byte(rgb.r) | byte(rgb.g) << 8 | byte(rgb.b) << 16 | byte(alpha) << 24;
}

// What has been handed the driver since the start, to be compared between two moments.
struct DrawCounts
{
    int64_t draws = 0;
    int64_t triangles = 0;
};

// Hands the driver triangles that are made anew for every frame.
class VertexStream
{
public:
    // The fields of a vertex in order, which is also the order of their shader locations.
    explicit VertexStream(std::vector<VertexField> fields) : _fields(std::move(fields)) {}

    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices, std::span<const uint32_t> indices)
    {
        UploadBytes(vertices.data(), vertices.size(), sizeof(Vertex), indices);
    }
    // Draws a run of the indices last uploaded.
    void Draw(size_t first, size_t count);

    // All streams' draws, and those of the light's view alone, which the shadows' pass counts.
    static DrawCounts& Drawn();
    static DrawCounts& DrawnForShadows();

    template <class Vertex>
    void DrawQuad(const std::vector<Vertex>& corners)
    {
        constexpr uint32_t Indices[] = {0, 1, 2, 0, 2, 3};
        Upload(corners, Indices);
        Draw(0, std::size(Indices));
    }

private:
    void UploadBytes(const void* vertices, size_t count, size_t stride, std::span<const uint32_t> indices);

    std::vector<VertexField> _fields;
    GlName _layout{GlName::Kind::VertexArray};
    GlName _vertices{GlName::Kind::Buffer};
    GlName _indices{GlName::Kind::Buffer};
};

} // namespace tov

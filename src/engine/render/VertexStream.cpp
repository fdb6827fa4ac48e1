#include "engine/render/VertexStream.h"

#include <GLES3/gl3.h>

namespace tov
{

DrawCounts& VertexStream::Drawn()
{
    static DrawCounts counts;
    return counts;
}

DrawCounts& VertexStream::DrawnForShadows()
{
    static DrawCounts counts;
    return counts;
}

void VertexStream::Draw(size_t first, size_t count)
{
    ++Drawn().draws;
    Drawn().triangles += static_cast<int64_t>(count / 3);
    glBindVertexArray(_layout.Get());
    const auto* offset = reinterpret_cast<const void*>(first * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
}

void VertexStream::UploadBytes(const void* vertices, size_t count, size_t stride, std::span<const uint32_t> indices)
{
    const bool isNew = !_layout.IsMade();
    glBindVertexArray(_layout.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    if (!isNew)
        return;

    size_t offset = 0;
    for (GLuint location = 0; location < _fields.size(); ++location)
    {
        const bool packed = _fields[location] == VertexField::PackedColor;
        const GLint components = packed ? 4 : static_cast<GLint>(_fields[location]);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, packed ? GL_UNSIGNED_BYTE : GL_FLOAT, packed,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
        offset += packed ? sizeof(uint32_t) : components * sizeof(float);
    }
}

} // namespace tov

#pragma once

#include "core/Math.h"
#include "engine/render/GlName.h"

#include <string>

namespace tov
{

// A pair of shader programs, compiled when first used. The sources leave out the version and precision lines.
class Shader
{
public:
    Shader(std::string vertexSource, std::string fragmentSource);

    void Use();

    // These apply to the shader in use; a name that it does not have is ignored.
    void Set(const char* name, float value);
    void Set(const char* name, Vec2 value);
    void Set(const char* name, Vec3 value);
    void Set(const char* name, Vec4 value);
    void Set(const char* name, const Mat4& value);
    void SetTexture(const char* name, int unit, unsigned texture);

private:
    void Compile();
    int Find(const char* name);

    std::string _vertexSource;
    std::string _fragmentSource;
    GlName _program{GlName::Kind::Program};
};

} // namespace tov

/*
 * Builds a GL program from two sources at the first Use, and sets its uniforms by name. The
 * glUniform calls act on the program in use, while names are looked up in this shader's own, so
 * Use has to come before Set and SetTexture.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <stdexcept>

namespace tov
{
namespace
{

// Passed as the first of two strings, since GLSL ES wants the version before anything else.
// Fragment shaders have no default precision for float, nor any shader for sampler2DShadow.
constexpr const char* Preamble = "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp sampler2D;\n"
                                 "precision highp sampler2DShadow;\n";

void Attach(GLuint program, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* texts[] = {Preamble, source.c_str()};
    glShaderSource(shader, 2, texts, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char problem[1024] = {};
    glGetShaderInfoLog(shader, sizeof problem, nullptr, problem);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion and goes with its program, so nothing is left
    // to free when the throw below happens.
    glDeleteShader(shader);
    if (!compiled)
        throw std::runtime_error(std::string("A shader does not compile: ") + problem);
}

} // namespace

Shader::Shader(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource))
{
}

void Shader::Use()
{
    if (!_program.IsMade())
        Compile();
    glUseProgram(_program.Get());
}

void Shader::Set(const char* name, float value)
{
    glUniform1f(Find(name), value);
}

void Shader::Set(const char* name, Vec2 value)
{
    glUniform2fv(Find(name), 1, &value.x);
}

void Shader::Set(const char* name, Vec3 value)
{
    glUniform3fv(Find(name), 1, &value.x);
}

void Shader::Set(const char* name, Vec4 value)
{
    glUniform4fv(Find(name), 1, &value.x);
}

void Shader::Set(const char* name, const Mat4& value)
{
    glUniformMatrix4fv(Find(name), 1, GL_FALSE, &value[0].x);
}

void Shader::SetTexture(const char* name, int unit, unsigned texture)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Texture::Prepare binds without choosing a unit, so unit 0 is made active again; otherwise
    // its bind would replace the texture on this unit.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Find(name), unit);
}

void Shader::Compile()
{
    const GLuint program = _program.Get();
    Attach(program, GL_VERTEX_SHADER, _vertexSource);
    Attach(program, GL_FRAGMENT_SHADER, _fragmentSource);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return;
    char problem[1024] = {};
    glGetProgramInfoLog(program, sizeof problem, nullptr, problem);
    throw std::runtime_error(std::string("A shader does not link: ") + problem);
}

int Shader::Find(const char* name)
{
    // Gives -1 for a name that is absent or that the GLSL compiler removed as unused, and
    // glUniform calls skip -1 silently.
    return glGetUniformLocation(_program.Get(), name);
}

} // namespace tov

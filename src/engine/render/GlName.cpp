/*
 * Makes a driver object on the first Get and deletes it when its owner goes. Each name stores the
 * number of the context it was made in, and counts as made only while that equals a file-wide
 * counter. ForgetAll raises the counter, so no driver call is made for older names.
 */
#include "engine/render/GlName.h"

#include <GLES3/gl3.h>

namespace tov
{
namespace
{

// Starts at 1, since a name that was never made holds 0.
uint32_t currentContext = 1;

} // namespace

GlName::~GlName()
{
    Delete();
}

void GlName::Delete()
{
    if (!IsMade())
        return;
    switch (_kind)
    {
    case Kind::Texture: glDeleteTextures(1, &_name); break;
    case Kind::Buffer: glDeleteBuffers(1, &_name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
    case Kind::Program: glDeleteProgram(_name); break;
    }
    // A second Delete, or the destructor, now does nothing.
    _context = 0;
}

bool GlName::IsMade() const
{
    return _context == currentContext;
}

unsigned GlName::Get()
{
    if (IsMade())
        return _name;
    switch (_kind)
    {
    case Kind::Texture: glGenTextures(1, &_name); break;
    case Kind::Buffer: glGenBuffers(1, &_name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case Kind::Program: _name = glCreateProgram(); break;
    }
    _context = currentContext;
    return _name;
}

void GlName::ForgetAll()
{
    ++currentContext;
}

} // namespace tov

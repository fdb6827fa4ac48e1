/*
 * Keeps one file-wide pointer to the texture being drawn into, which scopes set and put back, so
 * they have to end in the reverse order of their start. Code here that binds framebuffers for its
 * own ends finishes with BindCurrent, which points drawing at that texture again, or at the
 * window. A Solid texture is drawn into multisampled renderbuffers, and Prepare resolves these
 * into the plain texture by a blit before it is sampled or read.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>

namespace tov
{
namespace
{

constexpr GLint Samples = 4;

RenderTexture* current = nullptr;

void AttachSamples(GlName& buffer, GLenum format, GLenum attachment, int width, int height)
{
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
}

} // namespace

RenderTexture::Scope::Scope(RenderTexture& target) : _previous(std::exchange(current, &target))
{
    target.Create();
    target.Bind();
}

RenderTexture::Scope::~Scope()
{
    current = _previous;
    BindCurrent();
}

RenderTexture::RenderTexture(int width, int height, Kind kind) : Texture(width, height), _kind(kind) {}

RenderTexture* RenderTexture::Current()
{
    return current;
}

void RenderTexture::Clear(Color color)
{
    glDisable(GL_SCISSOR_TEST);
    // Textures hold premultiplied colour, so the clear colour is multiplied too: (1, 0.5, 0, 0.5)
    // is stored as (0.5, 0.25, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTexture::ClearDepth()
{
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask, so a pass that turned depth writes off would make the clear do
    // nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Picture RenderTexture::Read()
{
    // glReadPixels cannot read a multisampled framebuffer, so the samples are resolved first.
    Prepare();
    std::vector<uint8_t> stored(size_t(Width()) * Height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Get());
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, stored.data());
    BindCurrent();
    return ToPicture(stored);
}

unsigned RenderTexture::Prepare()
{
    Create();
    if (_unresolved)
    {
        Blit(_sampledFramebuffer.Get(), _framebuffer.Get(), {{0, 0}, Size()});
        // While this is the current texture more drawing may follow, so it stays unresolved and
        // each Prepare blits anew.
        _unresolved = current == this;
    }
    return _name.Get();
}

void RenderTexture::CopyTo(RenderTexture& other)
{
    other.Create();
    // GLES 3.0 resolves samples only between equal rectangles. With equal sizes one blit does it;
    // otherwise the samples go into this texture first and are stretched from there.
    const bool resolveDirectly = _unresolved && other.Size() == Size();
    if (!resolveDirectly)
        Prepare();
    GlName& from = resolveDirectly ? _sampledFramebuffer : _framebuffer;
    Blit(from.Get(), other._framebuffer.Get(), {{0, 0}, other.Size()});
}

void RenderTexture::CopyToWindow(Box2 area)
{
    Prepare();
    Blit(_framebuffer.Get(), 0, area);
}

void RenderTexture::Create()
{
    if (_name.IsMade())
        return;
    glBindTexture(GL_TEXTURE_2D, _name.Get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Width(), Height());
    SetSampling();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name.Get(), 0);
    Clear({0, 0, 0, 0});
    if (_kind == Kind::Solid)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, _sampledFramebuffer.Get());
        AttachSamples(_sampledColor, GL_RGBA8, GL_COLOR_ATTACHMENT0, Width(), Height());
        AttachSamples(_sampledDepth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, Width(), Height());
        Clear({0, 0, 0, 0});
    }
    _unresolved = false;
    // If this is the current texture, this binds it through Bind, which marks a Solid one
    // unresolved again.
    BindCurrent();
}

void RenderTexture::Bind()
{
    _unresolved = _kind == Kind::Solid;
    glBindFramebuffer(GL_FRAMEBUFFER, _unresolved ? _sampledFramebuffer.Get() : _framebuffer.Get());
    glViewport(0, 0, Width(), Height());
}

void RenderTexture::Blit(unsigned from, unsigned to, Box2 area)
{
    const Int2 low(glm::round(area.min));
    const Int2 high(glm::round(area.max));
    // At equal size the pixels are copied exactly; any other size is smoothed.
    const GLenum filter = Vec2(high - low) == Size() ? GL_NEAREST : GL_LINEAR;
    // The scissor box would cut off a blit as it does a clear.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, Width(), Height(), low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, filter);
    BindCurrent();
}

void RenderTexture::BindCurrent()
{
    if (current)
        current->Bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace tov

#pragma once

#include "engine/render/Texture.h"

namespace tov
{

// A texture that is drawn into, by a camera or a batch. It starts transparent.
class RenderTexture : public Texture
{
public:
    enum class Kind
    {
        // Colour only: for sprites and text.
        Flat,
        // With a depth buffer and four samples a pixel: for meshes.
        Solid
    };

    // Directs all drawing into a texture for as long as it lives, then back to where it went before.
    class Scope
    {
    public:
        explicit Scope(RenderTexture& target);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        RenderTexture* _previous;
    };

    RenderTexture(int width, int height, Kind kind = Kind::Solid);

    // The texture of the innermost scope, if there is one.
    static RenderTexture* Current();
    // Directs drawing back to it, after a pass that used a framebuffer of its own.
    static void BindCurrent();

    // Both work on the current texture.
    static void Clear(Color color);
    static void ClearDepth();

    Picture Read() override;
    unsigned Prepare() override;
    // Stretches this texture over the whole of another, flat one.
    void CopyTo(RenderTexture& other);
    // Stretches this texture over a rectangle of the window, in pixels from its bottom left corner.
    void CopyToWindow(Box2 area);

private:
    void Create();
    void Bind();
    void Blit(unsigned from, unsigned to, Box2 area);

    Kind _kind;
    GlName _framebuffer{GlName::Kind::Framebuffer};
    GlName _sampledFramebuffer{GlName::Kind::Framebuffer};
    GlName _sampledColor{GlName::Kind::Renderbuffer};
    GlName _sampledDepth{GlName::Kind::Renderbuffer};
    // The samples hold drawing that the texture does not show yet.
    bool _unresolved = false;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace tov

#pragma once

#include "engine/render/RenderTexture.h"

#include <vector>

namespace tov
{

class QuadBatch;

// Blurs a texture by halving it a few times and growing it back. It keeps its working textures for the next use.
class Blurrer
{
public:
    Blurrer();
    ~Blurrer();

    // The radius is in pixels of the source. The result covers the same picture with fewer pixels, and is overwritten
    // by the next use.
    RenderTexturePtr Blur(Texture& source, float radius);

private:
    RenderTexture& Level(size_t index, Vec2 sourceSize);
    // Draws the average of four samples round each pixel.
    void Spread(Texture& from, RenderTexture& to, float reach);

    std::unique_ptr<QuadBatch> _batch;
    // Each half the size of the one before.
    std::vector<RenderTexturePtr> _levels;
};

// A blurred copy of a texture, made when it is first drawn. The radius is in pixels of the source.
TexturePtr Blur(TexturePtr source, float radius);

} // namespace tov

/*
 * Blurs by drawing the source into ever smaller levels and then back up, stopping at level 0 or 1,
 * whose texture is the result. `Blurrer` keeps the levels between uses, while the free `Blur`
 * hands the work to a new texture as a callback that fetches its pixels.
 */
#include "engine/render/Blur.h"

#include "engine/render/QuadBatch.h"

namespace tov
{
namespace
{

Int2 Halved(Vec2 size, size_t times)
{
    return glm::max(Int2(size) >> static_cast<int>(times), 1);
}

// The result stays small: stretching it is the last step of the blur.
size_t ResultLevel(float radius)
{
    return radius < 8 ? 0 : 1;
}

} // namespace

Blurrer::Blurrer() : _batch(std::make_unique<QuadBatch>()) {}

// Defined here because the header only declares QuadBatch, and deleting it needs the whole type.
Blurrer::~Blurrer() = default;

RenderTexturePtr Blurrer::Blur(Texture& source, float radius)
{
    const auto deepest = static_cast<size_t>(std::clamp(std::log2(std::max(radius, 1.0f)) - 1, 0.0f, 5.0f));
    // A radius of 16 gives deepest 3 and reach 1: down through levels 0 to 3, then up to 1. From
    // 128 on, both are at their limits and the blur grows no more.
    const float reach = std::clamp(radius / static_cast<float>(2 << deepest), 0.0f, 2.0f);
    const Vec2 size = source.Size();
    Spread(source, Level(0, size), reach);
    for (size_t level = 1; level <= deepest; ++level)
        Spread(*_levels[level - 1], Level(level, size), reach);
    for (size_t level = deepest; level > ResultLevel(radius); --level)
        Spread(*_levels[level], *_levels[level - 1], reach / 2);
    return _levels[ResultLevel(radius)];
}

RenderTexture& Blurrer::Level(size_t index, Vec2 sourceSize)
{
    const Int2 size = Halved(sourceSize, index + 1);
    _levels.resize(std::max(_levels.size(), index + 1));
    if (!_levels[index] || _levels[index]->Size() != Vec2(size))
        _levels[index] = std::make_shared<RenderTexture>(size.x, size.y, RenderTexture::Kind::Flat);
    return *_levels[index];
}

void Blurrer::Spread(Texture& from, RenderTexture& to, float reach)
{
    RenderTexture::Scope scope(to);
    RenderTexture::Clear({0, 0, 0, 0});
    _batch->BeginInPixels();
    _batch->SetStyle({.texture = &from, .spread = reach});
    _batch->AddRect({{0, 0}, to.Size()}, {{0, 0}, {1, 1}}, {});
    // Has to happen while `scope` still makes `to` the target.
    _batch->Flush();
}

TexturePtr Blur(TexturePtr source, float radius)
{
    if (radius < 1)
        return source;
    // Must match the level that Blurrer returns: at radius 8, 256 pixels become 64.
    const Int2 size = Halved(source->Size(), ResultLevel(radius) + 1);
    return std::make_shared<Texture>(size.x, size.y,
                                     [source, radius] { return Blurrer().Blur(*source, radius)->Read(); });
}

} // namespace tov

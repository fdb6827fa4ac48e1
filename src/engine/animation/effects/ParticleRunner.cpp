/*
 * Steps the awake emitters, tells attractors about particles that have ended, and makes the
 * sprites of the built-in shapes. Step() advances the emitters first, then compares what each
 * account was promised with what its emitter still has underway and raises Arrived for the
 * difference, and at last lets go of the emitters that are done. Listeners may add emitters and
 * accounts meanwhile, so entries are erased only in Step(), once the loop over them has ended.
 */
#include "engine/animation/effects/ParticleRunner.h"

#include "engine/animation/effects/ParticleEmitter.h"

namespace tov
{
namespace
{

constexpr int ShapePixels = 128;

// How opaque a shape is at a point between -1 and 1.
float Coverage(ParticleShape shape, Vec2 point)
{
    // An edge fades in over a depth of 3 / 128, which is 1.5 pixels, as one pixel spans 2 / 128.
    const auto inside = [](float depth) { return Clamp01(depth * ShapePixels / 3); };
    const Vec2 folded = glm::abs(point);
    const float radius = glm::length(point);
    switch (shape)
    {
    case ParticleShape::Dot: return inside(0.95f - radius);
    case ParticleShape::Glow: return Clamp01(1.3f * std::pow(Clamp01(1 - radius), 2.f));
    // A power below 1 bends the sides inward between four points: the star reaches 0.95 along an
    // axis, but on a diagonal only 0.31 in x and y.
    case ParticleShape::Star: return inside(0.97f - std::pow(folded.x, 0.62f) - std::pow(folded.y, 0.62f));
    case ParticleShape::Square: return inside(std::min(0.9f - folded.x, 0.62f - folded.y));
    case ParticleShape::Ring: return inside(0.05f - std::abs(radius - 0.9f));
    }
    return 0;
}

Picture PictureOf(ParticleShape shape)
{
    Picture picture(ShapePixels, ShapePixels);
    for (int y = 0; y < ShapePixels; ++y)
    {
        for (int x = 0; x < ShapePixels; ++x)
            picture.Set(x, y, Color{}.WithAlpha(Coverage(shape, (Vec2(x, y) + 0.5f) * (2.f / ShapePixels) - 1.f)));
    }
    return picture;
}

} // namespace

void ParticleRunner::Add(ParticleEmitter& emitter)
{
    _emitters.emplace_back(emitter);
}

void ParticleRunner::Promise(ParticleEmitter& emitter, int count)
{
    if (!emitter._attractor || count <= 0)
        return;
    auto account = std::ranges::find_if(_accounts, [&](const Account& known) {
        return known.emitter.Get() == &emitter && known.attractor == emitter._attractor;
    });
    if (account == _accounts.end())
        account = _accounts.insert(account, {emitter, emitter._attractor});
    account->unreported += count;
}

void ParticleRunner::Settle(const ParticleAttractor& attractor)
{
    for (size_t i = 0; i < _accounts.size(); ++i)
    {
        if (_accounts[i].attractor.Get() == &attractor)
            Report(i, true);
    }
}

void ParticleRunner::Step()
{
    // By index throughout, since listeners may start more emitters.
    for (size_t i = 0, count = _emitters.size(); i < count; ++i)
    {
        if (_emitters[i])
            _emitters[i]->Advance(Time::Delta());
    }
    for (size_t i = 0; i < _accounts.size(); ++i)
        Report(i, false);
    std::erase_if(_accounts, [](const Account& account) { return account.unreported == 0 || !account.attractor; });

    for (size_t i = 0, count = _emitters.size(); i < count; ++i)
    {
        if (!_emitters[i] || _emitters[i]->IsAlive())
            continue;
        // Taken off the list and marked as not awake before Finished is raised, so that a listener
        // calling Play() gets the emitter added again.
        ParticleEmitter& finished = *std::exchange(_emitters[i], nullptr);
        finished._isAwake = false;
        if (finished._destroysObjectWhenDone)
            finished.GetObject().Destroy();
        finished.Finished.Raise();
    }
    std::erase(_emitters, nullptr);
}

// Whatever was promised and is no longer underway has ended, one way or another.
void ParticleRunner::Report(size_t index, bool everything)
{
    for (;;)
    {
        // Looked up anew each time, since a listener may add an account and so move them all in
        // memory.
        Account& account = _accounts[index];
        // With 10 promised and 7 underway, an open account reports 3. Once the emitter is gone or
        // has another attractor, all 10 are due.
        const bool isOpen = !everything && account.emitter && account.emitter->_attractor == account.attractor;
        if (!account.attractor || account.unreported <= (isOpen ? account.emitter->Underway() : 0))
            return;
        // Counted before the event, so that a listener that settles the same account does not
        // report this particle again.
        --account.unreported;
        account.attractor->Arrived.Raise();
    }
}

const Sprite& ParticleRunner::SpriteOf(ParticleShape shape)
{
    SpritePtr& sprite = _shapes[shape];
    if (!sprite)
        sprite = Sprite::Of(std::make_shared<Texture>(PictureOf(shape), TextureOptions{.mipmaps = true}));
    return *sprite;
}

} // namespace tov

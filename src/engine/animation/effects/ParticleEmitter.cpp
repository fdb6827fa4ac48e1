/*
 * Simulates particles and turns them into quads and triangles. Play() and Emit() register the
 * emitter with the ParticleRunner, whose Step() calls Advance(); that spawns what the rate and the
 * bursts have earned, then moves and ages the particles, and Paint() only reads the result.
 * Particles bound for an attractor are promised to the runner in full, before the limit on their
 * number applies, and the runner reports whatever was promised but is no longer in Underway(). So
 * code that spawns must see to it that its particles are promised exactly once, after Wake() has
 * noticed a new attractor.
 */
#include "engine/animation/effects/ParticleEmitter.h"

#include "engine/animation/Ease.h"
#include "engine/animation/effects/ParticleRunner.h"
#include "engine/render/QuadBatch.h"

namespace tov
{
namespace
{

constexpr float EarthGravity = 9.81f;

float Draw(Spread spread, Random& random)
{
    return random.Range(spread.min, spread.max);
}

Color DrawColor(const ParticleSettings& settings, Random& random)
{
    const std::vector<Color>& colors = settings.colors;
    if (colors.empty())
        return {};
    if (colors.size() == 1 || settings.colorMode == ParticleColorMode::OneOf)
        return random.Pick(colors);
    const int first = random.Range(0, static_cast<int>(colors.size()) - 1);
    return Lerp(colors[first], colors[first + 1], random.Unit());
}

Vec3 DrawDirection(const ParticleSettings& settings, bool isFlat, Random& random)
{
    const Vec3 axis = Normalized(settings.direction);
    const float cone = glm::radians(settings.coneDegrees);
    if (isFlat)
        return glm::angleAxis(random.Range(-cone, cone), Vec3(0, 0, 1)) * Vec3(axis.x, axis.y, 0);

    // The cross product shrinks to nothing when both vectors line up, so an axis close to y, like
    // the default one, is crossed with x instead.
    const Vec3 across = Normalized(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    // Drawing the cosine evenly, not the angle, spreads the directions evenly over the sphere;
    // even angles would crowd around the axis.
    const float tilt = std::acos(random.Range(std::cos(cone), 1.f));
    return glm::angleAxis(random.Range(0.f, 2 * Pi), axis) * (axis * std::cos(tilt) + across * std::sin(tilt));
}

// The share of the way still left that a particle covers between two ages, so that it arrives as its life ends.
float Pull(const ParticleAttractor& attractor, float fromAge, const Particle& particle)
{
    const auto covered = [&](float age) {
        return Evaluate(Ease::InQuad, InverseLerp(attractor._delay, particle.lifetime, age));
    };
    // With InQuad as a square, going from 0.5 to 0.6 of the flight covers (0.36 - 0.25) / (1 -
    // 0.25), about 0.15 of what is left. Working from what is left lets the goal move during the
    // flight.
    return InverseLerp(covered(fromAge), 1, covered(particle.age));
}

void PaintStreak(const EffectSurface& surface, Vec3 head, Vec3 toTail, float width, Color color)
{
    const Vec3 side = Normalized(glm::cross(toTail, glm::cross(surface.right, surface.up))) * width / 2.f;
    surface.batch.AddTriangle({head + side, {}, color}, {head - side, {}, color},
                              {head + toTail, {}, color.WithAlpha(0)});
}

void PaintSprite(const EffectSurface& surface, const Sprite& sprite, Vec3 center, Vec2 size, float degrees, Color color)
{
    const float cos = std::cos(glm::radians(degrees));
    const float sin = std::sin(glm::radians(degrees));
    // Half extents, as the corners lie on both sides of the center. At 90 degrees right becomes
    // the former up, so positive angles turn counterclockwise.
    const Vec3 right = (surface.right * cos + surface.up * sin) * size.x / 2.f;
    const Vec3 up = (surface.up * cos - surface.right * sin) * size.y / 2.f;
    const Box2& uv = sprite.uv;
    surface.batch.AddQuad({{{center - right - up, uv.min, color},
                            {center - right + up, {uv.min.x, uv.max.y}, color},
                            {center + right + up, uv.max, color},
                            {center + right - up, {uv.max.x, uv.min.y}, color}}});
}

} // namespace

void ParticleEmitter::Play()
{
    if (std::exchange(_isPaused, false) && IsAlive())
        return;
    _isEmitting = true;
    _hasPlayed = true;
    _time = 0;
    _rateCarry = 0;
    // Must come before ScheduleBursts(): for a new attractor Wake() promises everything in
    // Underway(), and bursts already scheduled would then be promised twice.
    Wake();
    ScheduleBursts();
}

void ParticleEmitter::Stop()
{
    _isEmitting = false;
    _isPaused = false;
    // Underway() drops by these bursts, so the runner's next step reports them to an attractor
    // that was promised them.
    _burstsToCome.clear();
}

void ParticleEmitter::Clear()
{
    Stop();
    _particles.clear();
}

void ParticleEmitter::Emit(int count)
{
    Wake();
    // Promises all, even those the limit holds back: with 990 of 1000 out, Emit(20) adds 10
    // particles, and the other 10 are reported in the next step.
    ParticleRunner::Get().Promise(*this, count);
    Spawn(count);
}

void ParticleEmitter::RemoveWhere(const std::function<bool(Vec3)>& test)
{
    const Mat4 toWorld = SpaceToWorld();
    std::erase_if(_particles, [&](const Particle& particle) { return test(toWorld * Vec4(particle.position, 1)); });
}

void ParticleEmitter::OnEnable()
{
    // An emitter with an attractor is not cleared when hidden, so it may still be emitting here
    // and then simply goes on.
    if (_settings.playsWhenShown && !_isEmitting)
        Play();
}

void ParticleEmitter::OnStart()
{
    if (_settings.playsWhenShown && !_hasPlayed)
        Play();
    else if (IsAlive())
        PrepareView();
}

void ParticleEmitter::OnDisable()
{
    if (!_attractor)
        Clear();
}

void ParticleEmitter::Wake()
{
    PrepareView();
    NoticeNewAttractor();
    // A second entry in the runner would advance the emitter twice a step. The runner resets the
    // flag when it lets go of the emitter.
    if (!std::exchange(_isAwake, true))
        ParticleRunner::Get().Add(*this);
}

void ParticleEmitter::NoticeNewAttractor()
{
    // The new attractor is promised all that is underway. The former one's account no longer
    // matches _attractor, so the runner reports the rest of it at once.
    if (std::exchange(_knownAttractor, _attractor.Life()) != _attractor.Life())
        ParticleRunner::Get().Promise(*this, Underway());
}

void ParticleEmitter::Advance(float seconds)
{
    NoticeNewAttractor();
    // What has an end runs to it unseen, since something may be waiting for that.
    const bool isWaitingToBeShown = !IsLive() && _settings.looping && _isEmitting && !_attractor;
    // Move() divides by seconds, so zero must not get there.
    if (_isPaused || isWaitingToBeShown || seconds <= 0)
        return;
    if (_isEmitting)
        EmitDue(seconds);
    Move(seconds);
}

void ParticleEmitter::ScheduleBursts()
{
    _burstsToCome.clear();
    for (const ParticleBurst& burst : _settings.bursts)
    {
        // EmitDue() counts the repeats down and drops a burst at exactly 0; a negative number
        // would never get there and would keep the play from ending.
        if (burst.count <= 0 || burst.repeats <= 0)
            continue;
        _burstsToCome.push_back(burst);
        ParticleRunner::Get().Promise(*this, burst.count * burst.repeats);
    }
}

void ParticleEmitter::EmitDue(float seconds)
{
    // Unless looping, only the part of the frame within the duration earns: at 0.95 of 1 second, a
    // frame of 0.1 counts as 0.05.
    _rateCarry += _settings.rate * (_settings.looping ? seconds : std::clamp(_settings.duration - _time, 0.f, seconds));
    // The fraction carries over: 40 a second at 60 frames earns 0, 1 and 1 in the first three
    // frames. The small addition keeps rounding from delaying a particle when the sum lands just
    // under a whole number.
    const int earned = static_cast<int>(_rateCarry + 1e-3f);
    _rateCarry -= static_cast<float>(earned);
    ParticleRunner::Get().Promise(*this, earned);
    Spawn(earned);

    _time += seconds;
    for (ParticleBurst& burst : _burstsToCome)
    {
        // Catches up on each repeat that a long frame has passed: with an interval of 0.065, a
        // first frame of 0.2 seconds fires four. ScheduleBursts() has already promised them, so
        // there is no Promise() here.
        for (; burst.repeats > 0 && burst.time <= _time; --burst.repeats, burst.time += burst.interval)
            Spawn(burst.count);
    }
    std::erase_if(_burstsToCome, [](const ParticleBurst& burst) { return burst.repeats == 0; });
    if (_time < _settings.duration || !_burstsToCome.empty())
        return;

    // Reached once both the duration and the last burst are over. A loop fires its new bursts from
    // the next Advance() on.
    _isEmitting = _settings.looping;
    _time = 0;
    if (_isEmitting)
        ScheduleBursts();
}

void ParticleEmitter::Spawn(int count)
{
    for (int i = 0; i < count && Count() < _settings.maxParticles; ++i)
        _particles.push_back(NewParticle());
}

Particle ParticleEmitter::NewParticle() const
{
    Random& random = ParticleRunner::Get()._random;
    const bool isFlat = _settings.flat || IsOnCanvas();
    // Each coordinate lies between -0.5 and 0.5 about the object, and z is 0 when flat. The braces
    // make the draws happen from left to right, which keeps seeded results repeatable.
    const Vec3 place = Vec3{random.Unit(), random.Unit(), isFlat ? 0.5f : random.Unit()} - 0.5f;

    Particle particle;
    particle.position = place * _settings.area * LocalUnit();
    particle.velocity = DrawDirection(_settings, isFlat, random);
    particle.velocity *= Draw(_settings.speed, random);
    if (!_settings.followsEmitter)
    {
        particle.position = GetObject().ToWorld(particle.position);
        // Rotated but not scaled, since Move() multiplies by WorldUnit(), which holds the scale.
        particle.velocity = GetObject().Rotation() * particle.velocity;
    }
    particle.color = DrawColor(_settings, random);
    particle.size = Draw(_settings.size, random);
    particle.rotation = Draw(_settings.rotation, random);
    particle.spin = Draw(_settings.spin, random);
    // Without a tumble the phase must be 0, or Paint() would show the sprite squashed to some
    // fixed height.
    particle.tumblePhase = _settings.tumble > 0 ? random.Unit() : 0;
    // Those of one burst reach an attractor as a stream rather than as a lump.
    particle.lifetime = _attractor ? _attractor->_delay + _attractor->_flightSeconds * random.Range(0.8f, 1.2f)
                                   : Draw(_settings.lifetime, random);
    return particle;
}

void ParticleEmitter::Move(float seconds)
{
    if (_particles.empty())
        return;
    const Object& object = GetObject();
    const bool isLocal = _settings.followsEmitter;
    const float unit = isLocal ? LocalUnit() : WorldUnit();
    // The world's down as seen from the object's space, so that particles following a tilted
    // emitter still fall straight down.
    const Vec3 down = isLocal ? glm::inverse(object.Rotation()) * Vec3(0, -1, 0) : Vec3(0, -1, 0);
    const Vec3 fall = down * EarthGravity * _settings.gravity * seconds;
    // Exponential, so that the slowing does not depend on the frame rate: two frames of 0.01
    // seconds multiply to the same factor as one of 0.02.
    const float slowing = std::exp(-_settings.drag * seconds);
    const ParticleAttractor* attractor = _attractor.Get();
    const Vec3 goalInWorld = attractor ? attractor->GetObject().Position() : Vec3(0);
    const Vec3 goal = attractor && isLocal ? object.ToLocal(goalInWorld) : goalInWorld;

    for (Particle& particle : _particles)
    {
        const Vec3 from = particle.position;
        const float fromAge = std::exchange(particle.age, particle.age + seconds);
        particle.velocity = (particle.velocity + fall) * slowing;
        particle.position += particle.velocity * unit * seconds;
        if (attractor)
            particle.position = Lerp(particle.position, goal, Pull(*attractor, fromAge, particle));
        // Taken from the positions, because the pull of an attractor does not show in the
        // velocity.
        particle.travel = (particle.position - from) / seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

int ParticleEmitter::Underway() const
{
    int count = Count();
    for (const ParticleBurst& burst : _burstsToCome)
        count += burst.count * burst.repeats;
    return count;
}

Mat4 ParticleEmitter::SpaceToWorld() const
{
    return _settings.followsEmitter ? GetObject().WorldMatrix() : Mat4(1);
}

void ParticleEmitter::Paint(const EffectSurface& surface) const
{
    if (_particles.empty())
        return;
    const Mat4 toSurface = surface.fromWorld * SpaceToWorld();
    const auto paintEach = [&](Texture* texture, const auto& paint) {
        surface.batch.SetStyle({.texture = texture, .additive = _settings.additive});
        for (const Particle& particle : _particles)
        {
            const float life = InverseLerp(0, particle.lifetime, particle.age);
            const float opacity = particle.color.a * _settings.opacityOverLife.Evaluate(life) * surface.opacity;
            paint(particle, Vec3(toSurface * Vec4(particle.position, 1)),
                  particle.size * _settings.sizeOverLife.Evaluate(life) * surface.unit,
                  particle.color.WithAlpha(Clamp01(opacity)));
        }
    };

    if (_settings.trailSeconds > 0)
    {
        paintEach(nullptr, [&](const Particle& particle, Vec3 center, float size, Color color) {
            // A particle younger than the trail gets a shorter streak, which does not reach back
            // beyond its beginning.
            const float seconds = std::min(_settings.trailSeconds, particle.age);
            PaintStreak(surface, center, toSurface * Vec4(-particle.travel * seconds, 0), size * 0.8f, color);
        });
    }
    const Sprite& sprite = _settings.sprite ? *_settings.sprite : ParticleRunner::Get().SpriteOf(_settings.shape);
    // The longer side becomes 1, so the size of a particle means that side: a sprite of 200 by 100
    // gives (1, 0.5).
    const Vec2 proportions = sprite.size / std::max(sprite.size.x, sprite.size.y);
    paintEach(sprite.texture.get(), [&](const Particle& particle, Vec3 center, float size, Color color) {
        // The height swings between 1 and -1, so the sprite flattens, flips over and comes back
        // once per turn.
        const Vec2 tumble(1, std::cos(2 * Pi * (particle.tumblePhase + _settings.tumble * particle.age)));
        const float degrees = particle.rotation + particle.spin * particle.age;
        PaintSprite(surface, sprite, center, proportions * tumble * size, degrees, color);
    });
}

void ParticleAttractor::OnDestroy()
{
    // Has to happen while this attractor still exists, since Report() raises its Arrived event.
    ParticleRunner::Get().Settle(*this);
}

ParticleEmitter& particles::Add(Object& parent, std::string name, ParticleSettings settings)
{
    return parent.AddChild(std::move(name)).Add<ParticleEmitter>(std::move(settings));
}

ParticleEmitter& particles::PlayOnce(Object& parent, Vec3 position, ParticleSettings settings)
{
    settings.looping = false;
    settings.playsWhenShown = false;
    ParticleEmitter& emitter = Add(parent, "Particles", std::move(settings));
    emitter._destroysObjectWhenDone = true;
    // Throws out nothing yet: particles spawn in Advance(), and by then the position below is set.
    emitter.Play();
    emitter.GetObject().SetPosition(position);
    return emitter;
}

} // namespace tov

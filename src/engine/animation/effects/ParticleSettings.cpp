/*
 * Builds ready-made ParticleSettings values for emitters to carry out. The one-off effects have a
 * duration of 0 and put their particles into bursts, while the looping ones pass through
 * Endless(), which replaces bursts with a rate. Some start from another preset and override parts
 * of it, so a change to Burst() or Confetti() also reaches those built on it. Fields not named
 * keep their defaults, and the named ones must follow the order of declaration in
 * ParticleSettings.
 */
#include "engine/animation/effects/ParticleSettings.h"

namespace tov::particles
{
namespace
{

Curve PopAndShrink()
{
    // Full size comes at 15% of the life, which is after 0.09 seconds for a particle that lives
    // 0.6.
    return {{0, 0.4f}, {0.15f, 1}, {1, 0}};
}

Curve InAndOut()
{
    return {{0, 0}, {0.4f, 1}, {1, 0}};
}

ParticleSettings Endless(ParticleSettings settings, float rate)
{
    // ConfettiRain() hands in the settings of Confetti(), whose burst would otherwise go off again
    // in each loop.
    settings.bursts.clear();
    settings.rate = rate;
    settings.looping = true;
    settings.playsWhenShown = true;
    return settings;
}

} // namespace

ParticleSettings Burst(std::vector<Color> colors, int count)
{
    // The drag sets the reach: the fastest particles, at 8 units a second, get no further than
    // about 8 / 4.5, or 1.8 units.
    return {.duration = 0,
            .bursts = {{count}},
            .lifetime = {0.45f, 0.75f},
            .speed = {3.5f, 8},
            .drag = 4.5f,
            .size = {0.18f, 0.4f},
            .colors = std::move(colors),
            .sizeOverLife = PopAndShrink()};
}

ParticleSettings StarBurst(std::vector<Color> colors, int count)
{
    ParticleSettings settings = Burst(std::move(colors), count);
    settings.lifetime = {0.6f, 1};
    settings.speed = {4, 9.5f};
    settings.gravity = 0.2f;
    // The star looks the same after a quarter turn, so 90 degrees cover all its positions.
    settings.rotation = {0, 90};
    settings.spin = {-200, 200};
    settings.shape = ParticleShape::Star;
    settings.size = {0.45f, 0.9f};
    return settings;
}

ParticleSettings Shockwave(Color color, float size)
{
    // The ring stays in place and grows, from 0.45 to 3 units at the default size, and starts to
    // fade after a quarter of its life.
    return {.duration = 0,
            .bursts = {{1}},
            .lifetime = 0.45f,
            .speed = 0,
            .shape = ParticleShape::Ring,
            .size = size,
            .colors = {color},
            .sizeOverLife = {{0, 0.15f, 2.2f}, {1, 1}},
            .opacityOverLife = {{0.25f, 1}, {1, 0}}};
}

ParticleSettings Puff(Color color, int count)
{
    ParticleSettings settings = Burst({color, color * Color{0.92f, 0.92f, 0.92f}}, count);
    settings.speed = {2, 4};
    // Below 0, so the puff drifts upwards.
    settings.gravity = -0.12f;
    settings.size = {0.5f, 0.95f};
    return settings;
}

ParticleSettings Splash(Color color, int count)
{
    // A drop thrown straight up at 4.5 units a second is back at its height after 2 * 4.5 / (1.2 *
    // 9.81), about 0.76 seconds, which lies within the range of lifetimes.
    return {.duration = 0,
            .bursts = {{count}},
            .area = {0.4f, 0, 0.4f},
            .coneDegrees = 32,
            .lifetime = {0.6f, 0.95f},
            .speed = {3, 6},
            .gravity = 1.2f,
            .size = {0.12f, 0.3f},
            .colors = {color, Color{}},
            .colorMode = ParticleColorMode::Between,
            .sizeOverLife = {{0.5f, 1}, {1, 0.3f}},
            .trailSeconds = 0.06f};
}

ParticleSettings Confetti(std::vector<Color> colors, int count)
{
    // The high speed is soon used up by the drag; after that the scraps sink at about 0.8 * 9.81 /
    // 2.4, or 3.3 units a second.
    return {.duration = 0,
            .bursts = {{count}},
            .coneDegrees = 40,
            .lifetime = {1.8f, 2.8f},
            .speed = {7, 22},
            .gravity = 0.8f,
            .drag = 2.4f,
            .rotation = {0, 360},
            .spin = {-240, 240},
            .tumble = 1.5f,
            .shape = ParticleShape::Square,
            .size = {0.22f, 0.36f},
            .colors = std::move(colors),
            .opacityOverLife = {{0.8f, 1}, {1, 0}}};
}

ParticleSettings ConfettiRain(std::vector<Color> colors, float width)
{
    ParticleSettings settings = Endless(Confetti(std::move(colors)), 40);
    settings.duration = 1;
    settings.area = {width, 0, 0};
    settings.direction = {0, -1, 0};
    settings.lifetime = {3.2f, 4};
    settings.speed = {2, 8};
    // With less drag than Confetti() the scraps settle at about 0.8 * 9.81 / 1.4, or 5.6 units a
    // second, which makes some 20 units in 3.6 seconds.
    settings.drag = 1.4f;
    return settings;
}

ParticleSettings Sparkle(Color color, Vec3 area, float rate)
{
    return Endless({.area = area,
                    .lifetime = {0.6f, 1.1f},
                    .speed = {0, 0.2f},
                    .spin = {-50, 50},
                    .shape = ParticleShape::Star,
                    .size = {0.3f, 0.7f},
                    .colors = {color, Color{}},
                    .colorMode = ParticleColorMode::Between,
                    .sizeOverLife = InAndOut()},
                   rate);
}

ParticleSettings Motes(Color color, Vec3 area, float rate)
{
    return Endless({.area = area,
                    .lifetime = {2.5f, 4.5f},
                    .speed = {0.1f, 0.4f},
                    .shape = ParticleShape::Glow,
                    .size = {0.25f, 0.5f},
                    .colors = {color},
                    .opacityOverLife = InAndOut(),
                    .additive = true},
                   rate);
}

ParticleSettings Smoke(Color color, float rate)
{
    return Endless({.area = {0.2f, 0, 0.2f},
                    .coneDegrees = 16,
                    .followsEmitter = false,
                    .lifetime = {1.3f, 2},
                    .speed = {0.9f, 1.5f},
                    .size = {0.5f, 0.85f},
                    .colors = {color},
                    .sizeOverLife = {{0, 0.3f, 1.2f}, {1, 1}},
                    .opacityOverLife = {{0, 0}, {0.15f, 0.8f}, {1, 0}}},
                   rate);
}

ParticleSettings Wake(std::vector<Color> colors, float rate)
{
    // The stars form a trail because they do not follow the emitter. At the default rate about 40
    // * 0.53, or 21, are out at once.
    return Endless({.area = Vec3(0.25f),
                    .followsEmitter = false,
                    .lifetime = {0.35f, 0.7f},
                    .speed = {0.1f, 0.7f},
                    .rotation = {0, 90},
                    .shape = ParticleShape::Star,
                    .size = {0.25f, 0.5f},
                    .colors = std::move(colors),
                    .sizeOverLife = PopAndShrink()},
                   rate);
}

ParticleSettings Gains(SpritePtr sprite, int count, float interval)
{
    // The play goes on past its duration of 0 until the last repeat, which by default comes 9 *
    // 0.065, or 0.585 seconds after the first. An attractor decides the lifetime, and the pictures
    // end opaque and at 0.7 of their size, so that they can still be seen as they arrive.
    return {.duration = 0,
            .bursts = {{.count = 1, .repeats = count, .interval = interval}},
            .followsEmitter = false,
            .speed = {4, 9},
            .drag = 5,
            .rotation = {-20, 20},
            .sprite = std::move(sprite),
            .size = {0.7f, 0.85f},
            .sizeOverLife = {{0, 0.2f}, {0.15f, 1.1f}, {1, 0.7f}},
            .opacityOverLife = Curve::Constant(1)};
}

} // namespace tov::particles

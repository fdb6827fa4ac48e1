#pragma once

#include "core/Math.h"
#include "engine/animation/Curve.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace tov
{

// A number that each particle draws between two bounds: `{0.5f, 1}`, or just `2`.
struct Spread
{
    Spread(float value = 0) : min(value), max(value) {}
    Spread(float low, float high) : min(low), max(high) {}

    float min;
    float max;
};

// `count` particles at once, `repeats` times in all.
struct ParticleBurst
{
    int count = 1;
    float time = 0;
    int repeats = 1;
    float interval = 0;
};

enum class ParticleShape
{
    Dot,
    Glow,
    Star,
    Square,
    Ring
};
// Whether a particle takes one of the colours, or any shade between two neighbours.
enum class ParticleColorMode
{
    OneOf,
    Between
};

// What an emitter throws out, when and how. Lengths are those of an Effect.
struct ParticleSettings
{
    // When. The rate runs for the duration; a loop then begins again, bursts included.
    float duration = 1;
    float rate = 0;
    std::vector<ParticleBurst> bursts = {};
    bool looping = false;
    bool playsWhenShown = false;
    int maxParticles = 1000;

    // Where: a box about the object, and a cone about one of its directions. 180 degrees is every way.
    Vec3 area = {};
    Vec3 direction = {0, 1, 0};
    float coneDegrees = 180;
    bool flat = false;          // Keeps to the xy plane, as particles under a canvas always do.
    bool followsEmitter = true; // Otherwise they are left behind when it moves.

    // How they move.
    Spread lifetime = 1;
    Spread speed = 1;
    float gravity = 0; // 1 is that of the Earth.
    float drag = 0;    // The higher, the sooner they slow down.
    Spread rotation = 0;
    Spread spin = 0;  // Degrees a second.
    float tumble = 0; // Turns a second about an edge, like a scrap of paper.

    // How they look. The curves multiply, over a life from 0 to 1.
    ParticleShape shape = ParticleShape::Dot;
    SpritePtr sprite = {}; // In place of the shape.
    Spread size = 0.2f;
    std::vector<Color> colors = {Color{}};
    ParticleColorMode colorMode = ParticleColorMode::OneOf;
    Curve sizeOverLife = Curve::Constant(1);
    Curve opacityOverLife = {{0.6f, 1}, {1, 0}};
    bool additive = false;
    float trailSeconds = 0; // Each particle draws a streak over the way it came in this time.
};

} // namespace tov

// Ready-made settings, to use as they are or to adjust. The looping ones play whenever they are shown.
namespace tov::particles
{

// A round pop of dots.
ParticleSettings Burst(std::vector<Color> colors, int count = 18);
// A pop of spinning stars, for a reward or a success.
ParticleSettings StarBurst(std::vector<Color> colors, int count = 14);
// One ring that widens and fades.
ParticleSettings Shockwave(Color color, float size = 3);
// A puff of soft clouds, for something that lands, appears or vanishes.
ParticleSettings Puff(Color color, int count = 12);
// Drops thrown up, which fall back.
ParticleSettings Splash(Color color, int count = 26);
// Scraps of paper fired upwards.
ParticleSettings Confetti(std::vector<Color> colors, int count = 70);
// Looping: scraps of paper that fall from a line of this width for about 20 units, the height of the screen.
ParticleSettings ConfettiRain(std::vector<Color> colors, float width = 11);
// Looping: stars that twinkle in place, anywhere in the area.
ParticleSettings Sparkle(Color color, Vec3 area, float rate = 8);
// Looping: slow glowing motes that drift about the area.
ParticleSettings Motes(Color color, Vec3 area, float rate = 6);
// Looping: clouds that rise and swell.
ParticleSettings Smoke(Color color, float rate = 8);
// Looping: small stars left behind by a moving object.
ParticleSettings Wake(std::vector<Color> colors, float rate = 40);
// Pictures that pop out one after another, for an attractor to collect.
ParticleSettings Gains(SpritePtr sprite, int count = 10, float interval = 0.065f);

} // namespace tov::particles

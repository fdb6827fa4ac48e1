/*
 * Steps particle emitters through time and checks their counts, their arrivals at an attractor and
 * their painted pixels. An emitter gives birth by rate and by bursts, and an attractor reports
 * each particle that reaches it or is lost on the way. Time advances in thirtieths of a second,
 * which the expected numbers rely on. The last test compares a canvas with the world in one
 * picture.
 */
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/animation/effects/Trail.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{

constexpr Color Gold = Color::Hex(0xffc53d);
constexpr Color Sky = Color::Hex(0x5cc8f2);
constexpr Color Night = Color::Hex(0x2f6a9c);

class Particles : public testing::Test, public test::Stage
{
protected:
    Object& AddCanvas()
    {
        Object& canvas = Scene().AddChild("Canvas");
        canvas.Add<Canvas>().SetOverlay();
        return canvas;
    }
};

TEST_F(Particles, FollowTheirRateAndBurstsThenFinish)
{
    const Ref<ParticleEmitter> emitter =
        particles::PlayOnce(Scene(), {},
                            {.duration = 1,
                             .rate = 10,
                             .bursts = {{.count = 3, .time = 0.6f, .repeats = 2, .interval = 1}},
                             .lifetime = 3});
    int finishes = 0;
    emitter->Finished.Add(*this, [&] { ++finishes; });
    // Half a second at ten a second gives 5, before the burst at 0.6.
    Step(15);
    EXPECT_EQ(emitter->Count(), 5);
    emitter->Pause();
    // Neither births nor ages may advance during the pause.
    Step(100);
    emitter->Play();
    // Now at 2 seconds: 10 from the rate, which stops at the duration of 1, and 3 from each burst.
    // The second burst, at 1.6, still comes although the duration is over.
    Step(45);
    EXPECT_EQ(emitter->Count(), 16);
    EXPECT_FALSE(emitter->IsPlaying());
    // The last particles were born at 1.6 and live for 3 seconds, so they are gone by 5. The
    // emitter then removes itself and the reference turns empty.
    Wait(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(emitter);
}

TEST_F(Particles, AnAttractorHearsOfEveryParticleOnceWhateverHappens)
{
    using Mishap = std::function<void(ParticleEmitter&, ParticleAttractor&)>;
    const struct
    {
        const char* name;
        Mishap happen;
        // Twenty particles are sent, and lost ones are reported as well, so most mishaps do not
        // change the number; playing again doubles it.
        int expected = 20;
    } cases[] = {
        {"nothing", [](auto&, auto&) {}},
        {"emitter hidden", [](auto& emitter, auto&) { emitter.GetObject().SetActive(false); }},
        {"attractor hidden", [](auto&, auto& attractor) { attractor.GetObject().SetActive(false); }},
        {"cleared", [](auto& emitter, auto&) { emitter.Clear(); }},
        {"over the limit", [](auto& emitter, auto&) { emitter._settings.maxParticles = 2; }},
        {"played again", [](auto& emitter, auto&) { emitter.Play(); }, 40},
        {"attractor destroyed", [](auto&, auto& attractor) { attractor.GetObject().Destroy(); }},
        {"scene changed", [](auto&, auto&) { World::Get().LoadScene("Other"); }},
    };
    // Must be known before the last case loads it.
    World::Get().RegisterScene("Other", [](Object&) {});
    for (const auto& [name, happen, expected] : cases)
    {
        // Kept outside the scene, so the attractor outlives the change of scene while the emitter
        // does not.
        auto& attractor = World::Get().Persistent().AddChild("Counter").Add<ParticleAttractor>();
        auto& emitter = particles::Add(Scene(), "Gains", particles::Gains(nullptr, 20));
        int arrivals = 0;
        attractor.Arrived.Add(*this, [&] { ++arrivals; });
        emitter.Play();
        // Set before the first step, so no particle flies without it.
        emitter._attractor = attractor;
        Step(10);
        EXPECT_EQ(arrivals, 0) << name;
        // One second in, with particles still on their way when the mishap comes.
        Step(20);
        happen(emitter, attractor);
        Wait(4);
        EXPECT_EQ(arrivals, expected) << name;
    }
}

TEST_F(Particles, FlyAcrossACanvasToTheirAttractor)
{
    Object& canvas = AddCanvas();
    auto& attractor = canvas.AddChild("Counter").SetPosition({500, 900, 0}).Add<ParticleAttractor>();
    // The way is about 894 pixels. Spread over 90 steps that is some 10 a step at an even pace, so
    // a position within 30 of the end is not stepped over.
    attractor._flightSeconds = 3;
    auto& emitter = particles::PlayOnce(canvas, {100, 100, 0}, particles::Gains(nullptr, 1));
    emitter._attractor = attractor;
    Step();
    Vec3 last;
    while (emitter.Count() > 0)
    {
        // Answering false removes nothing; the call is used to read the position.
        emitter.RemoveWhere([&](Vec3 position) {
            last = position;
            return false;
        });
        if (glm::distance(last, Vec3(500, 900, 0)) < 30)
            return;
        Step();
    }
    FAIL() << "it ended at " << last.x << ", " << last.y;
}

TEST_F(Particles, ShowInTheWorldAndOnACanvas)
{
    auto& camera = Scene().AddChild("Camera").SetPosition({0, 0, -17}).Add<Camera>();
    camera._background = Night;
    const std::vector<Color> party = {Gold, Sky, Color::Hex(0xf2594b), Color::Hex(0x6fc44f), Color::Hex(0xf7a8c4)};
    const ParticleSettings effects[] = {
        particles::Confetti(party, 40),
        particles::Burst(party),
        particles::StarBurst({Gold}),
        particles::Shockwave(Sky),
        particles::Puff(Color::Hex(0xf7e3a8)),
        particles::Splash(Sky),
        particles::Sparkle(Gold, {3, 2, 0}, 20),
        particles::Motes(Gold, {3, 2, 0}, 12),
        particles::Smoke(Color::Hex(0xb9b2a6)),
    };
    Object& canvas = AddCanvas();
    std::vector<ParticleEmitter*> emitters;
    for (int i = 0; i < std::ssize(effects); ++i)
    {
        // A grid of three by three. Effect 0 is at (-3.5, 7) and effect 8 at (3.5, 1.4).
        const Vec3 place(i % 3 * 3.5f - 3.5f, 7 - i / 3 * 2.8f, 0);
        for (Object* parent : {&canvas, &Scene()})
        {
            emitters.push_back(&particles::Add(*parent, "Effect", effects[i]));
            // The canvas gets 100 pixels for a unit and keeps the upper half; the copies in the
            // world are moved down 9 units into the lower half.
            emitters.back()->GetObject().SetLocalPosition(parent == &canvas ? place * 100.f : place - Vec3(0, 9, 0));
        }
    }
    Wait(1.5);
    Object& comet = Scene().AddChild("Comet").SetPosition({-5, -9.5f, 0});
    comet.AddChild("Trail").Add<Trail>()._headColor = Gold;
    particles::Add(comet, "Wake", particles::Wake(party));
    tween::Jump(comet, {5, -9.5f, 0}, 1, 1, 0.4f);
    // Started together right before the capture, so short effects are seen at the same age, about
    // 0.27 seconds.
    std::ranges::for_each(emitters, &ParticleEmitter::Play);
    Step(8);

    Screenshot("engine/particles");
    const Picture picture = Renderer::Get().Capture();
    int painted[2] = {};
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
            painted[2 * y / picture.height] += picture.At(x, y).r > 0.5f;
    }
    EXPECT_GT(painted[0], 3000) << "on the canvas";
    EXPECT_GT(painted[1], 3000) << "in the world";
}

} // namespace
} // namespace tov

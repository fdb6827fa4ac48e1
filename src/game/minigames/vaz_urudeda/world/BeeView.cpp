/*
 * Assembles the bee: its physics body, animated look, shields, trails and streak effects, all
 * wired into the player component. Most effects are built once as hidden children and only need to
 * be activated later. Streak bursts are kept as templates instead, so that each one is a fresh
 * object that removes itself.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/animation/effects/Trail.h"
#include "engine/physics/Contacts.h"
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"

namespace tov::flyer
{
namespace
{
// Well inside the picture, so that a near miss is a miss.
constexpr float BodyRadius = 0.32f;

// There is one list for each tier from 0 to 4, so a further tier needs a further list. Each must
// hold at least two colors, because the trail reads the first for its head and the second for its
// tail.
std::vector<Color> ColorsOfTier(size_t tier)
{
    using namespace palette;
    const std::vector<Color> colors[] = {
        {White, Cream}, {Gold, White}, {Orange, Gold, White}, {Pink, Violet, White}, {Violet, Sky, Green, Gold, Red}};
    return colors[tier];
}

// Flat and playsWhenShown are forced on here, so activating the parent object is enough to start
// its particles.
void AddParticles(Object& parent, std::string name, ParticleSettings settings, int drawOrder)
{
    settings.flat = true;
    settings.playsWhenShown = true;
    particles::Add(parent, std::move(name), std::move(settings))._order = drawOrder;
}

Object& AddStreakTrail(Object& bee, size_t tier)
{
    // Higher tiers get longer, wider and denser trails. The ribbon goes from 0.55 seconds and a
    // width of 0.26 at tier 0 to 0.87 seconds and 0.58 at tier 4.
    const auto strength = static_cast<float>(tier);
    const std::vector<Color> colors = ColorsOfTier(tier);
    Object& object = bee.AddChild(fmt::format("Trail{}", tier + 1)).SetActive(false);
    auto& ribbon = object.AddChild("Ribbon").Add<Trail>();
    ribbon._order = order::Trail;
    ribbon._seconds = 0.55f + 0.08f * strength;
    ribbon._width = 0.26f + 0.08f * strength;
    ribbon._headColor = colors[0].WithAlpha(0.9f);
    ribbon._tailColor = colors[1].WithAlpha(0);
    AddParticles(object, "Stars", particles::Wake(colors, 6 + 12 * strength), order::Trail);
    return object;
}

Template StreakBurst(size_t tier)
{
    // The tier is captured by value, as the builder runs long after this function has returned.
    return [tier](Object& object) {
        const std::vector<Color> colors = ColorsOfTier(tier);
        const int strength = static_cast<int>(tier);
        AddParticles(object, "Ring", particles::Shockwave(colors[0], 2.4f + 0.5f * static_cast<float>(tier)),
                     order::Effects);
        AddParticles(object, "Stars", particles::StarBurst(colors, 7 + 5 * strength), order::Effects);
        // The burst cleans itself up after its particles have had time to play, so nobody has to
        // keep track of it.
        object.Destroy(2);
    };
}

Object& AddSpeedTrail(Object& bee)
{
    Object& object = bee.AddChild("SpeedTrail").SetActive(false);
    AddParticles(object, "Streaks",
                 {.rate = 22,
                  .looping = true,
                  .area = {0.2f, 0.9f, 0},
                  .direction = {-1, 0, 0},
                  .coneDegrees = 0,
                  .followsEmitter = false,
                  .lifetime = 0.4f,
                  .speed = {2, 4},
                  .size = 0.07f,
                  .trailSeconds = 0.16f},
                 order::Trail);
    return object;
}

void AddLook(MiniGames_VazUrudedaPlayer& bee)
{
    // Look carries the animator and Figure holds all the sprites, so the body, wings and
    // sunglasses squash and sway together without touching the physics object.
    bee.look = bee.GetObject().AddChild("Look");
    Object& figure = bee.look->AddChild("Figure");
    bee.wings = AddSprite(figure, "Wings", Art("wings"), order::Wings, {-0.1f, 0.2f});
    bee.spriteRenderer = AddSprite(figure, "Picture", Art("bee"), order::Bee);
    bee.sunglasses = AddSprite(figure, "Sunglasses", Art("sunglasses"), order::Face).GetObject().SetActive(false);

    // The clips find their targets by child name, so Figure and Wings must keep the names given
    // above.
    const Clip flap = Clip::Once(0.3f)
                          .Stretch("Figure", {{0, {1.18f, 0.8f, 1}}, {0.1f, {0.9f, 1.14f, 1}}, {0.3f, {1, 1, 1}}})
                          .Breathe("Wings", {0.1f, 0.55f, 0}, 3)
                          .Sway("Wings", {0, 0, 24}, 3);
    bee.animator = bee.look->Add<Animator>()
                       .Add("Hover", Clip::Looping(1.2f).Bob("Figure", {0, 0.05f, 0}).Breathe("Wings", {0, 0.3f, 0}, 7))
                       .Add("Buzzing", Clip::Looping(0.6f).Sway("Figure", {0, 0, 5}).Breathe("Wings", {0, 0.4f, 0}, 5))
                       .While("Inverted", "Buzzing")
                       .AddOneShot("Fly", flap);
}

void AddShields(MiniGames_VazUrudedaPlayer& bee)
{
    bee.shield = AddSprite(bee.GetObject(), "Shield", Art("bubble"), order::Ornament);
    // It is shown at four times this size.
    bee.shield->_size = Vec2(0.39f);
    // The bubble is both transparent and inactive, so showing it takes raising the alpha as well
    // as activating the object.
    bee.shield->_color.a = 0;
    bee.shield->GetObject().SetActive(false);

    bee.superShield =
        AddSprite(bee.GetObject(), "SuperShield", Art("super_bubble"), order::Ornament).GetObject().SetActive(false);
    bee.superShield->Add<Animator>().Add("Turn", Clip::Looping(3).Spin("", {0, 0, -360}).Breathe("", Vec3(0.05f), 4));
}
} // namespace

// This must run before the hoops are generated, since the hoop row starts at a distance from the
// player's position.
void AddBee(MiniGames_VazUrudedaManager& game)
{
    Object& object = game.GetObject().AddChild("Bee").SetLocalPosition({0, 0.9f, 0});
    auto& bee = object.Add<MiniGames_VazUrudedaPlayer>();
    game.player = bee;
    bee.gameManager = game;
    bee.speed = 2.3f;

    bee.body = object.Add<Body2D>();
    bee.body->_gravityScale = 1.3f;
    // Without this, an off-centre knock against a rim or wall would set the bee spinning.
    bee.body->_freezeRotation = true;
    bee.collider = object.Add<CircleCollider2D>(BodyRadius);
    // Sliding along a wall or rim must not slow the bee down.
    bee.collider->_friction = 0;
    auto& contacts = object.Add<Contacts>();
    contacts.CollisionBegan.Add(bee, &MiniGames_VazUrudedaPlayer::OnCollision);
    contacts.TriggerBegan.Add(bee, &MiniGames_VazUrudedaPlayer::OnTrigger);
    // Staying inside a trigger calls the same handler as entering it, so OnTrigger must cope with
    // repeated calls for one overlap.
    contacts.TriggerStayed.Add(bee, &MiniGames_VazUrudedaPlayer::OnTrigger);

    AddLook(bee);
    AddShields(bee);
    bee.speedUpTrailVFX = AddSpeedTrail(object);
    // Trails and burst templates share the tier as their index, so both arrays need an entry for
    // each tier.
    for (size_t tier = 0; tier < MiniGames_VazUrudedaPlayer::StreakTiers; ++tier)
    {
        bee.buzzingTrailVFX[tier] = AddStreakTrail(object, tier);
        bee.buzzingVFXTemplates[tier] = StreakBurst(tier);
    }
}
} // namespace tov::flyer

/*
 * Checks ray casts, simulated bodies and contact events by building small scenes and advancing
 * time by hand. A test places objects, gives them colliders and bodies, then steps the stage and
 * reads back positions, velocities or the notes that listeners wrote along the way. Casts and
 * point queries need no step, as they answer from the transforms of the moment. Most expected
 * numbers follow from the sizes and speeds set up in the test, at 30 frames and 50 physics steps a
 * second.
 */
#include "engine/physics/Physics.h"
#include "core/Random.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/Body.h"
#include "engine/physics/Casts.h"
#include "engine/physics/Contacts.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{

using testing::ElementsAre;

class PhysicsScene : public testing::Test, public test::Stage
{
protected:
    Object& Place(std::string name, Vec3 position) { return Scene().AddChild(std::move(name)).SetPosition(position); }

    // Events append to _notes in the order they arrive, so a test can check the sequence as well
    // as the partners. A note is a prefix plus the name of the other collider's object, such as
    // "hit Floor".
    Contacts& Watch(Object& object)
    {
        auto& contacts = object.Add<Contacts>();
        // The prefix is captured by value because the inner lambda lives on in the event after
        // this call has returned.
        const auto note = [this](std::string what) {
            return [this, what](Collider& other) { _notes.push_back(what + other.GetObject().Name()); };
        };
        contacts.CollisionBegan.Add(*this, note("hit "));
        contacts.CollisionEnded.Add(*this, note("off "));
        contacts.TriggerBegan.Add(*this, note("into "));
        contacts.TriggerEnded.Add(*this, note("out of "));
        return contacts;
    }

    std::vector<std::string> _notes;
};

TEST_F(PhysicsScene, RaysMeetShapesWhereTheyStandNow)
{
    // The quarter turn lays the side of length 4 along z, so the box reaches from z = 8 to 12 and
    // a ray from the origin meets it at 8. That ray's direction has length 5, yet the distance is
    // in world units.
    Object& box = Place("Box", {0, 0, 10}).SetEuler({0, 90, 0}).SetScale({4, 1, 1});
    box.Add<BoxCollider>();
    // A sphere stays round under uneven scale and takes the largest factor: radius 1 × 2 puts its
    // near side at 20 - 2 = 18. The third ray starts inside the box and passes on to the ball, 8
    // away.
    Place("Ball", {0, 0, 20}).SetLayer(3).SetScale({1, 2, 1}).Add<SphereCollider>(1);
    Place("Pill", {5, 0, 10}).Add<CapsuleCollider>(0.5f, 3);
    const struct
    {
        Ray ray;
        std::uint32_t layers;
        std::string name;
        float distance;
        Vec3 normal;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 5}}, ~0u, "Box", 8, {0, 0, -1}},
        {{{0, 0, 0}, {0, 0, 1}}, 1u << 3, "Ball", 18, {0, 0, -1}},
        {{{0, 0, 10}, {0, 0, 1}}, ~0u, "Ball", 8, {0, 0, -1}},
        {{{5, 9, 10}, {0, -1, 0}}, ~0u, "Pill", 7.5f, {0, 1, 0}},
        {{{9, 0.9f, 10}, {-1, 0, 0}}, ~0u, "Pill", 3.5f, {1, 0, 0}},
    };
    for (const auto& [ray, layers, name, distance, normal] : cases)
    {
        const auto hit = physics::CastRay(ray, 100, layers);
        ASSERT_TRUE(hit) << name;
        EXPECT_EQ(hit->GetObject().Name(), name);
        EXPECT_NEAR(hit->distance, distance, 1e-3f) << name;
        EXPECT_GT(glm::dot(hit->normal, normal), 0.999f) << name;
    }
    // The point lies 0.45 to the side of and 0.45 above the centre of the cap at (5, 1). That is
    // 0.64 away, over the radius of 0.5, though still within the capsule's bounds.
    EXPECT_FALSE(physics::CastRay({{5.45f, 1.45f, 0}, {0, 0, 1}})) << "past the capsule's shoulder";
    EXPECT_FALSE(physics::CastLine({0, 0, 0}, {0, 0, 7}));
    // Moves the near face from 8 to 6, within the line's 7. No step follows, so the cast has to
    // see the new place by itself.
    box.MoveBy({0, 0, -2});
    EXPECT_TRUE(physics::CastLine({0, 0, 0}, {0, 0, 7}));
    box.SetActive(false);
    EXPECT_FALSE(physics::CastLine({0, 0, 0}, {0, 0, 7}));
}

TEST_F(PhysicsScene, APointFindsTheFrontmostFlatCollider)
{
    auto& back = Place("Back", {0, 0, 5}).SetEuler({0, 0, 45}).Add<BoxCollider2D>(Vec2(6, 1));
    auto& front = Place("Front", {0, 0, -5}).Add<CircleCollider2D>(1);
    Place("Solid", {2, -2, 0}).Add<BoxCollider>();
    // The point lies in both flat shapes, and the lower z wins. At (2, 2) the circle is out of
    // reach but the bar, tilted by 45 degrees, still covers it; at (2, -2) there is just a solid
    // box, which this query passes over.
    EXPECT_EQ(physics::ColliderAt({0.5f, 0.5f}), &front);
    EXPECT_EQ(physics::ColliderAt({2, 2}), &back);
    EXPECT_EQ(physics::ColliderAt({2, -2}), nullptr);
}

// Bee, hoop and floor stand at different z and still meet, since flat physics ignores depth and
// leaves the bee's own z alone. The collider sits on a child and counts as part of the parent's
// body.
TEST_F(PhysicsScene, AFlatBodyFlapsFallsThroughATriggerAndBouncesOffAFloor)
{
    Object& bee = Place("Bee", {0, 5, 2});
    bee.AddChild("Shape").Add<CircleCollider2D>(0.5f);
    auto& body = bee.Add<Body2D>();
    Watch(bee);
    Place("Hoop", {0, 3, -7}).Add<BoxCollider2D>(Vec2(2, 0.2f))._isTrigger = true;
    Place("Floor", {0, -0.5f, 0}).Add<BoxCollider2D>(Vec2(50, 1))._bounce = 0.5f;

    body._isKinematic = true;
    Wait(1);
    EXPECT_EQ(bee.Position(), Vec3(0, 5, 2));
    body._isKinematic = false;
    body._mass = 2;
    body._gravityScale = 0;
    // A force acts for one physics step: 300 / 2 × 0.02 s gives a speed of 3. With gravity off,
    // that speed must then hold.
    body.AddForce({0, 300, 0});
    Step(3);
    // 50 steps a second against 30 frames: the frames must still be evenly spaced.
    for (int frame = 0; frame < 4; ++frame)
    {
        const float before = bee.Position().y;
        Step();
        EXPECT_NEAR(bee.Position().y - before, 3 * FrameSeconds, 1e-3f);
    }

    body._gravityScale = 1;
    WaitUntil([&] { return _notes.size() == 4; }, "it bounces");
    EXPECT_THAT(_notes, ElementsAre("into Hoop", "out of Hoop", "hit Floor", "off Floor"));
    EXPECT_GT(body._velocity.y, 4);
    EXPECT_EQ(bee.Position().z, 2);

    Wait(4);
    // The floor's centre rises to 1.5 and its top to 2, so a ball of radius 0.5 comes to rest at
    // 2.5.
    tween::Move(*Scene().Find("Floor"), Axis::Y, 1.5f, 2);
    Wait(4);
    EXPECT_NEAR(bee.Position().y, 2.5f, 0.05f) << "a rising floor carries it";
}

TEST_F(PhysicsScene, AWalkerMovedByHandCrossesTilesJumpsAndFallsOffTheEdge)
{
    for (int x = 0; x < 10; ++x)
        Place("Tile", {x, -0.5f, 0}).Add<BoxCollider>();
    Object& walker = Place("Walker", {0, 1, 0});
    // The capsule's centre is raised by half its height, which puts the feet at the object's
    // origin. Standing on the tiles therefore reads as y = 0.
    walker.Add<CapsuleCollider>(0.25f, 1, Vec3(0, 0.5f, 0));
    auto& body = walker.Add<Body>();
    body._freezeRotation = true;
    bool isGrounded = false;
    auto& contacts = walker.Add<Contacts>();
    contacts.CollisionStayed.Add(*this, [&] { isGrounded = true; });
    contacts.CollisionEnded.Add(*this, [&] { isGrounded = false; });
    const auto walk = [&](int frames) {
        std::vector<float> heights;
        for (int frame = 0; frame < frames; ++frame)
        {
            walker.MoveBy({0.1f, 0, 0});
            Step();
            heights.push_back(walker.Position().y);
        }
        return std::ranges::minmax(heights);
    };

    Wait(1);
    // Fifty moves of 0.1 cross five seams. A seam that caught the capsule would show as a bump in
    // the heights.
    const auto level = walk(50);
    EXPECT_GT(level.min, -0.03f);
    EXPECT_LT(level.max, 0.03f);
    EXPECT_NEAR(walker.Position().x, 5, 0.1f);
    EXPECT_TRUE(isGrounded);

    // A jump at speed 4 under a gravity near 10 peaks at 4 × 4 / 20 = 0.8. It lasts about 0.8 s,
    // so after 15 frames the walker is still in the air.
    body.AddImpulse({0, 4, 0});
    EXPECT_NEAR(walk(15).max, 0.8f, 0.06f);
    EXPECT_FALSE(isGrounded);
    // The last tile ends at x = 9.5. Seventy more frames lead to about 13.5, well past it.
    EXPECT_LT(walk(70).min, -2);
}

TEST_F(PhysicsScene, AHeapSettlesInABinWhileIgnoredLayersFallThrough)
{
    Place("Floor", {0, -1, 0}).Add<BoxCollider>(Vec3(10, 2, 10));
    // LookAt turns the thin side towards the middle, so walls centred 4 away leave a bin from -3
    // to 3, the bounds checked below.
    for (const Vec3 side : {Vec3(4, 0, 0), Vec3(-4, 0, 0), Vec3(0, 0, 4), Vec3(0, 0, -4)})
        Place("Wall", side).LookAt({}).Add<BoxCollider>(Vec3(10, 60, 2));
    Watch(*Scene().Find("Wall"));
    Random random(7);
    std::vector<Body*> heap;
    for (int i = 0; i < 110; ++i)
    {
        Object& piece = Place("Piece", {i % 5 - 2, 1 + i / 25, i / 5 % 5 - 2});
        piece.Add<BoxCollider>(Vec3(0.7f));
        // Every other piece carries a knob on a child, so bodies of two shapes are in the heap as
        // well.
        if (i % 2 == 0)
            piece.AddChild("Knob").Add<SphereCollider>(0.2f, Vec3(0, 0.35f, 0));
        heap.push_back(&piece.Add<Body>());
        heap.back()->AddTorque(random.InSphere() * 30.f);
    }
    Object& ghost = Place("Ghost", {0, 8, 0}).SetLayer(5);
    ghost.Add<SphereCollider>();
    ghost.Add<Body>();
    Physics::Get().SetLayersMeet(0, 5, false);

    Step(5);
    EXPECT_LT(heap.back()->GetObject().Up().y, 0.999f) << "the torque turns it";
    Wait(8);
    EXPECT_LT(ghost.Position().y, -50);
    EXPECT_THAT(_notes, testing::Not(testing::Contains("hit Floor"))) << "obstacles do not meet each other";
    float meanSpeed = 0;
    for (const Body* body : heap)
    {
        EXPECT_TRUE((Bounds{{-3, 0.3f, -3}, {3, 4, 3}}.Contains(body->GetObject().Position())));
        meanSpeed += glm::length(body->_velocity) / heap.size();
    }
    EXPECT_LT(meanSpeed, 0.15f);
}

TEST_F(PhysicsScene, TriggersNoticeKinematicBodiesAndListenersMayDestroyAnything)
{
    Object& zone = Place("Zone", {0, 0, 0});
    zone.Add<BoxCollider>(Vec3(2))._isTrigger = true;
    auto& contacts = Watch(zone);
    // The rock has no body, so its overlap with the zone must leave no note.
    Place("Rock", {0, 0, 0}).Add<BoxCollider>();
    // The zone's corner is at (1, 1). From 1.45 it is 0.64 away, more than the ball's radius of
    // 0.5; from 1.3 it is 0.42, and they touch.
    Object& ball = Place("Ball", {1.45f, 1.45f, 0});
    ball.Add<SphereCollider>();
    ball.Add<Body>()._isKinematic = true;
    Step(2);
    EXPECT_THAT(_notes, ElementsAre()) << "only their bounds overlap";
    ball.SetPosition({1.3f, 1.3f, 0});
    Step(2);
    EXPECT_THAT(_notes, ElementsAre("into Ball"));

    for (int i = 0; i < 3; ++i)
    {
        Object& drop = Place("Drop", {0, 2, 0});
        drop.Add<SphereCollider>();
        drop.Add<Body>();
        Watch(drop);
    }
    // Destroys the zone, the drops and the very object whose event is being delivered, so the
    // physics has to survive losing them in the middle of its reports.
    contacts.TriggerBegan.Add(*this, [this] { Scene().DestroyChildren(); });
    Wait(1);
    EXPECT_EQ(Scene().ChildCount(), 0);
}

} // namespace
} // namespace tov

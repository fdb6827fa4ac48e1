#include "game/island/world/IdleMotion.h"

#include <cmath>
#include <numbers>

namespace tov
{
// What a part does in one period. The swings are the largest ones, to either side of its rest.
struct IdleMotion::Motion
{
    std::string_view word;
    float period = 1;
    Vec3 revolutions{};
    Vec3 swingDegrees{};
    Vec3 swingOffset{};
    Vec3 swingScale{};
};

namespace
{
const IdleMotion::Motion Motions[] = {
    {.word = "Spin", .period = 7, .revolutions = {0, 0, 1}},
    {.word = "Turn", .period = 11, .revolutions = {0, 1, 0}},
    {.word = "Buzz", .period = 3.5f, .revolutions = {0, 1, 0}, .swingOffset = {0, 0.06f, 0}},
    {.word = "Sway", .period = 4.2f, .swingDegrees = {1, 0, 2.5f}},
    {.word = "Wag", .period = 1.1f, .swingDegrees = {0, 0, 16}},
    {.word = "Nod", .period = 2.3f, .swingDegrees = {13, 0, 0}},
    {.word = "Look", .period = 5, .swingDegrees = {0, 28, 0}},
    {.word = "Bob", .period = 3, .swingOffset = {0, 0.05f, 0}},
    {.word = "Pulse", .period = 0.9f, .swingScale = {-0.05f, 0.1f, -0.05f}},
};

// Successive parts start at scattered moments, without drawing on the game's random numbers.
constexpr float HeadStartStep = 1.37f;
} // namespace

void IdleMotion::AddIfNeeded(Object& model)
{
    std::vector<MovingPart> parts;
    Collect(model, parts);
    if (!parts.empty())
        model.Add<IdleMotion>()._parts = std::move(parts);
}

void IdleMotion::Collect(const Object& parent, std::vector<MovingPart>& parts)
{
    for (Object* part : parent.Children())
    {
        const float headStart = HeadStartStep * static_cast<float>(parts.size());
        for (const Motion& motion : Motions)
            if (part->Name().starts_with(motion.word))
                parts.push_back({*part, &motion, part->LocalPosition(), part->LocalRotation(), headStart});
        Collect(*part, parts);
    }
}

void IdleMotion::OnUpdate()
{
    // The wind crosses the island, so that copies of one item are out of step.
    const Vec3 place = GetObject().Position();
    const double now = Time::Now() + 0.43 * place.x + 0.29 * place.z;
    for (const MovingPart& part : _parts)
    {
        if (!part.object || !part.object->IsActiveInTree())
            continue;
        const Motion& motion = *part.motion;
        const auto progress = static_cast<float>(std::fmod((now + part.headStart) / motion.period, 1.0));
        const float swing = std::sin(progress * 2 * std::numbers::pi_v<float>);
        const Vec3 degrees = motion.revolutions * (360 * progress) + motion.swingDegrees * swing;
        part.object->SetLocalRotation(part.restRotation * FromEuler(degrees));
        part.object->SetLocalPosition(part.restPosition + motion.swingOffset * swing);
        part.object->SetScale(Vec3(1) + motion.swingScale * swing);
    }
}
} // namespace tov

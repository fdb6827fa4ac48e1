#pragma once

#include "engine/physics/Collider.h"

namespace tov
{

// Tells what the colliders of its object, or of its object's Body, meet. The events come after each fixed step, with
// the other collider: first those that ended (unless the other was destroyed), then those that began or went on.
//
//     object.Add<Contacts>().TriggerBegan.Add(bee, &Bee::OnTrigger);
class Contacts : public Component
{
public:
    // Two solid colliders, at least one of them on a body that is not kinematic.
    Event<Collider&> CollisionBegan;
    Event<Collider&> CollisionStayed;
    Event<Collider&> CollisionEnded;
    // At least one of the two is a trigger, and at least one is on a body of any kind.
    Event<Collider&> TriggerBegan;
    Event<Collider&> TriggerStayed;
    Event<Collider&> TriggerEnded;
};

} // namespace tov

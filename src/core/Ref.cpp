#include "core/Ref.h"

#include "core/Failure.h"

#include <stdexcept>
#include <vector>

namespace tov
{
namespace
{
struct Slots
{
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

Slots& TheSlots()
{
    // Never destroyed: static objects may test their handles while the program exits.
    static auto* slots = new Slots;
    return *slots;
}
} // namespace

std::uint32_t* detail::generations = nullptr;

void detail::ThrowEmptyRef(bool wasSet, const char* signature)
{
    if (wasSet)
        throw DeadReference{signature};
    throw std::logic_error("Use of an unset reference to " + TargetTypeIn(signature));
}

Tracked::Tracked()
{
    Slots& slots = TheSlots();
    if (slots.free.empty())
    {
        slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        detail::generations = slots.generations.data();
    }
    _life = {slots.free.back(), slots.generations[slots.free.back()]};
    slots.free.pop_back();
}

Tracked::~Tracked()
{
    EndLife();
}

void Tracked::EndLife()
{
    if (IsDestroyed())
        return;
    // A slot whose generations have run out is retired.
    if (++detail::generations[_life.slot] != 0)
        TheSlots().free.push_back(_life.slot);
}
} // namespace tov

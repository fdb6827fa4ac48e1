#pragma once

#include "engine/physics/simulation/Simulation.h"

#include <tuple>

namespace tov
{

// Remembers who met in the last step, and turns the differences into the events of Contacts.
class ContactBook
{
public:
    // A pair may be listed several times, and either way round.
    void Report(const std::vector<Meeting>& meetings);

private:
    std::map<std::tuple<std::uint64_t, std::uint64_t, bool>, Meeting> _meetings;
};

} // namespace tov

#pragma once

#include <functional>

namespace tov
{
// Carries work from any thread to the game's thread, which runs it at the start of each frame.
class MainQueue
{
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call.
    static void Pump();
    // Drops what is waiting, when the game shuts down.
    static void Clear();
};
} // namespace tov

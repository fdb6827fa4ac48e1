/*
 * Drives a set of backend clients from the calling thread until a condition holds or a task is
 * done, so that a test can wait on asynchronous work.
 */
#pragma once

#include "backend/client/Client.h"

#include <chrono>
#include <thread>

namespace tov::test
{

using Clients = std::vector<std::unique_ptr<backend::Client>>;

// Plays the game's frame loop until the condition holds, or throws after a minute.
template <class Condition>
void PumpUntil(const Clients& clients, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition())
    {
        // The limit is checked between rounds, so a Pump() that blocks is not cut short.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("The backend did not get there in time");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (const auto& client : clients)
            client->Pump();
    }
}

template <class T>
T Finish(const Clients& clients, Task<T> task)
{
    PumpUntil(clients, [&] { return task.IsDone(); });
    return task.Result();
}

} // namespace tov::test

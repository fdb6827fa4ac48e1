#pragma once

#include "core/Log.h"
#include "core/Task.h"

namespace tov
{
// Waits for a database operation that a match can do without: its failure is a warning, and the flow goes on.
template <class T>
Task<> Tolerate(Task<T> operation)
{
    if (const Outcome<T> outcome = co_await operation.Settled(); !outcome && !outcome.IsCancelled())
        log::Warning("Arena: {}", outcome.Error());
}
} // namespace tov

#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tov
{
// Ends a task that was called off. It is no std::exception and is never logged.
struct Cancelled
{
};

// One line that says what went wrong.
std::string Describe(const std::exception_ptr& failure);
bool IsCancellation(const std::exception_ptr& failure);
// Logs a failure that nobody handled, unless it is a cancellation.
void ReportUnhandled(const std::exception_ptr& failure);

// Runs a callback so that its failure is logged and the game goes on.
template <class F>
void Guard(F&& callback)
{
    try
    {
        callback();
    }
    catch (...)
    {
        ReportUnhandled(std::current_exception());
    }
}

namespace detail
{
std::string TargetTypeIn(std::string_view signature);
}
} // namespace tov

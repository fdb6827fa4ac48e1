/*
 * Turns a caught exception of any type into one line of text and keeps cancellations out of the
 * log. An exception_ptr can't be inspected directly, so it is rethrown here and sorted by the
 * catch clauses; it must not be null.
 */
#include "core/Failure.h"

#include "core/Log.h"
#include "core/Ref.h"

namespace tov
{
std::string detail::TargetTypeIn(std::string_view signature)
{
    constexpr std::string_view Marker = "[T = ";
    const std::size_t start = signature.find(Marker);
    if (start == std::string_view::npos)
        return std::string(signature);
    // "Get() [T = int]" becomes "int": the suffix dropped is the closing bracket.
    signature.remove_prefix(start + Marker.size());
    signature.remove_suffix(1);
    return std::string(signature);
}

std::string Describe(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (const DeadReference& dead)
    {
        return "Use of a destroyed " + detail::TargetTypeIn(dead.signature);
    }
    catch (const Cancelled&)
    {
        return "The operation was cancelled";
    }
    catch (...)
    {
        return "Unknown failure";
    }
}

bool IsCancellation(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const Cancelled&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void ReportUnhandled(const std::exception_ptr& failure)
{
    if (!IsCancellation(failure))
        log::Error("Unhandled error: {}", Describe(failure));
}
} // namespace tov

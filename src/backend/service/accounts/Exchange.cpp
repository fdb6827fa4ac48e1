/*
 * Moves the steps of a request between the scheduler and the worker threads, and turns what they
 * throw into answers. The queued work holds its own copy of the responder, so the Exchange that
 * started it may be gone by then.
 */
#include "backend/service/accounts/Exchange.h"

#include "core/Log.h"

namespace tov::backend
{

namespace
{

constexpr size_t MaxBacklog = 256;

} // namespace

void Exchange::InTransaction(Step step) const
{
    _scheduler.Post({std::move(step), [respond = _respond](const Error& error) { respond(ResponseTo(error)); }});
}

void Exchange::OnWorker(Workers& workers, std::function<void()> step) const
{
    if (workers.Backlog() >= MaxBacklog)
        return Respond({503, "The backend is busy. Try again in a moment."});
    workers.Post([step = std::move(step), respond = _respond] {
        try
        {
            step();
        }
        catch (const std::exception& failure)
        {
            // An Error keeps its own code, and other exceptions become a 500. Those and
            // Unavailable are logged too.
            const auto* error = dynamic_cast<const Error*>(&failure);
            if (!error || error->Code() == ErrorCode::Unavailable)
                log::Warning("Backend: {}", failure.what());
            respond(error ? ResponseTo(*error) : HttpResponse{500, failure.what()});
        }
    });
}

void Exchange::RespondAfter(Transaction& world, HttpResponse response) const
{
    world.Afterwards([respond = _respond, response = std::move(response)] { respond(response); });
}

} // namespace tov::backend

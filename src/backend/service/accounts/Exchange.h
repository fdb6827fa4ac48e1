#pragma once

#include "backend/common/Http.h"
#include "backend/common/Workers.h"
#include "backend/service/Scheduler.h"

namespace tov::backend
{

// One HTTP request that is answered in steps, some in a transaction and some, which are slow, on other threads. A step
// that throws ends it with that error. Copies stand for the same request.
class Exchange
{
public:
    using Step = std::function<void(Transaction&)>;

    // `address` is whence the request came, or empty for a game on this machine.
    Exchange(Scheduler& scheduler, Responder respond, std::string address = {})
        : _scheduler(scheduler), _respond(std::move(respond)), _address(std::move(address))
    {
    }

    const std::string& Address() const { return _address; }

    void InTransaction(Step step) const;
    // Refused when too much is already waiting for the workers.
    void OnWorker(Workers& workers, std::function<void()> step) const;

    void Respond(HttpResponse response) const { _respond(std::move(response)); }
    void RespondAfter(Transaction& world, HttpResponse response) const;

private:
    Scheduler& _scheduler;
    Responder _respond;
    std::string _address;
};

} // namespace tov::backend

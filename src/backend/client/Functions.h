#pragma once

#include "core/Task.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tov::backend
{

class Link;

// What a cloud function or the ping answered.
struct Response
{
    // An HTTP status, or 0 when the backend could not be reached.
    int status = 0;
    // The reply, or what went wrong.
    std::string body;

    bool Ok() const { return status == 200; }
    bool Reached() const { return status != 0; }
};

// Keys and values as they are: the client does the percent-encoding.
using Arguments = std::vector<std::pair<std::string, std::string>>;

// The cloud functions.
class Functions
{
public:
    explicit Functions(std::shared_ptr<Link> link) : _link(std::move(link)) {}

    // Runs after this client's earlier writes, as the current user or, given a "token" argument, as that token's.
    // The task never fails: look at the status.
    Task<Response> Call(std::string name, Arguments arguments);

private:
    std::shared_ptr<Link> _link;
};

} // namespace tov::backend

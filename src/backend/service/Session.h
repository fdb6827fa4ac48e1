#pragma once

#include "backend/common/Protocol.h"
#include "backend/service/accounts/Tokens.h"

#include <atomic>
#include <functional>
#include <map>

namespace tov::backend
{

// One client's open line to the database.
struct Session
{
    Hello hello;
    // Called from the service's threads, perhaps two at once. It must not block.
    std::function<void(Reply)> deliver;
    // Once set, from any thread, the requests still waiting are skipped.
    std::atomic<bool> ended = false;

    // Kept by Listeners, under its lock.
    std::map<int64_t, Path> listeners;
    // The rest belongs to the service's thread.
    // The last token verified, since nearly every request repeats it.
    std::shared_ptr<const std::string> token;
    Claims claims;
    // The request whose token was refused. Later ones are skipped: the client sends them all again in a new session.
    int64_t refusedAt = INT64_MAX;
};

using SessionPtr = std::shared_ptr<Session>;

} // namespace tov::backend

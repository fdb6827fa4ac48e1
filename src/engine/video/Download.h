#pragma once

#include <functional>
#include <string>
#include <thread>

namespace tov
{
struct Fetched
{
    std::string bytes;
    // Empty on success.
    std::string failure;
};

// Fetches a whole clip from a web address on a thread of its own, and gives up when it is destroyed.
class Download
{
public:
    // `done` is called on that thread.
    Download(std::string address, std::function<void(Fetched)> done);

private:
    std::jthread _thread;
};
} // namespace tov

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace tov::test
{

// Passes connections on to a port of loopback, and holds every byte back for a while in either direction, as a slow
// network would.
class LaggingProxy
{
public:
    explicit LaggingProxy(std::chrono::milliseconds delay);
    ~LaggingProxy();

    std::string Url() const;
    void ForwardTo(uint16_t port);

private:
    class Relay;

    std::unique_ptr<Relay> _relay;
};

} // namespace tov::test

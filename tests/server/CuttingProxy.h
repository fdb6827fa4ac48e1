#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tov::test
{

// Passes connections on to a port of loopback, and breaks each after a random number of bytes in either direction: in
// the middle of a request, or of its answer.
class CuttingProxy
{
public:
    CuttingProxy(size_t minBytes, size_t maxBytes);
    ~CuttingProxy();

    std::string Url() const;
    void ForwardTo(uint16_t port);
    int Cuts() const;

private:
    class Relay;

    std::unique_ptr<Relay> _relay;
};

} // namespace tov::test

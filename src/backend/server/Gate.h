#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <mutex>

namespace tov::backend
{

// The way from the service's thread into a network thread. The service may hold it for longer than the server lives.
class Gate
{
public:
    explicit Gate(boost::asio::io_context& context) : _context(&context) {}

    template <class Function>
    void Post(Function function)
    {
        std::lock_guard lock(_mutex);
        if (_context)
            boost::asio::post(*_context, std::move(function));
    }

    void Close()
    {
        std::lock_guard lock(_mutex);
        _context = nullptr;
    }

private:
    std::mutex _mutex;
    boost::asio::io_context* _context;
};

} // namespace tov::backend

#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tov::backend
{

// The way from the service's thread into a network thread, which is woken once for all that has gathered meanwhile. The
// service may hold it for longer than the server lives.
class Gate
{
public:
    explicit Gate(boost::asio::io_context& context) : _context(&context) {}

    void Post(std::function<void()> work)
    {
        std::lock_guard lock(_mutex);
        if (!_context)
            return;
        _waiting.push_back(std::move(work));
        if (_waiting.size() == 1)
            boost::asio::post(*_context, [this] { RunWaiting(); });
    }

    // Call it before the context stops.
    void Close()
    {
        std::lock_guard lock(_mutex);
        _context = nullptr;
        _waiting.clear();
    }

private:
    void RunWaiting()
    {
        std::unique_lock lock(_mutex);
        const std::vector<std::function<void()>> waiting = std::exchange(_waiting, {});
        lock.unlock();
        for (const std::function<void()>& work : waiting)
            work();
    }

    std::mutex _mutex;
    boost::asio::io_context* _context;
    std::vector<std::function<void()>> _waiting;
};

} // namespace tov::backend

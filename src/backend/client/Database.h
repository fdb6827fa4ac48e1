#pragma once

#include "backend/client/Reference.h"

namespace tov::backend
{

// The realtime tree. Its top-level keys are the environments, such as "QVY_prod".
class Database
{
public:
    // Readable and listenable below Root(): the server's clock minus this device's, in milliseconds.
    static constexpr const char* ClockOffsetPath = ".meta/clockOffset";

    explicit Database(std::weak_ptr<Link> link) : _link(std::move(link)) {}

    Reference Root() const { return At(""); }
    Reference At(std::string_view path) const { return {_link, path}; }

private:
    std::weak_ptr<Link> _link;
};

} // namespace tov::backend

#pragma once

#include "backend/client/Error.h"
#include "core/Task.h"

#include <memory>
#include <string>

namespace tov::backend
{

class Link;

// The stored files, named by paths such as "certificats/logos/forest.png". A missing one fails with
// ErrorCode::NotFound.
class Files
{
public:
    explicit Files(std::shared_ptr<Link> link) : _link(std::move(link)) {}

    Task<std::string> Bytes(std::string path);
    // Where a video player can open the file: an http(s) address, or a local path when the backend is embedded.
    Task<std::string> Address(std::string path);

private:
    std::shared_ptr<Link> _link;
};

} // namespace tov::backend

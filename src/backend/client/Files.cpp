#include "backend/client/Files.h"

#include "backend/client/HttpTask.h"
#include "backend/client/Link.h"

namespace tov::backend
{

Task<std::string> Files::Bytes(std::string path)
{
    const TaskSource<std::string> source;
    _link->Fetch({.target = "/files/" + EncodePath(path)}, Completing(source, [](std::string bytes) { return bytes; }));
    return source.GetTask();
}

Task<std::string> Files::Address(std::string path)
{
    const TaskSource<std::string> source;
    const auto address = [&transport = _link->GetTransport(), path](const std::string&) {
        return transport.AddressOfFile(path);
    };
    _link->Fetch({.target = "/files/" + EncodePath(path) + "?exists"}, Completing(source, address));
    return source.GetTask();
}

} // namespace tov::backend

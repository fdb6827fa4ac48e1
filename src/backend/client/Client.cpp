#include "backend/client/Client.h"

#include "backend/client/EmbeddedBackend.h"
#include "backend/client/Link.h"
#include "backend/net/RemoteTransport.h"

namespace tov::backend
{

Client::Client(std::shared_ptr<EmbeddedBackend> backend, const Device& device) : Client(backend->Connect(), device) {}

Client::Client(const Remote& remote, const Device& device)
    : Client(MakeRemoteTransport(remote.url, remote.trustedCertificates), device)
{
}

Client::Client(std::unique_ptr<Transport> transport, const Device& device)
    : _link(std::make_shared<Link>(std::move(transport), device)), _database(_link), _auth(_link), _files(_link),
      _functions(_link)
{
}

Client::~Client()
{
    _link->Close();
}

Task<Response> Client::Ping()
{
    const TaskSource<Response> source;
    _link->Fetch({.target = "/ping"},
                 [source](HttpResponse response) { source.Complete({response.status, std::move(response.body)}); });
    return source.GetTask();
}

void Client::Pump()
{
    _link->Pump();
}

bool Client::IsIdle() const
{
    return _link->IsIdle();
}

bool Client::TakeWorldReplaced()
{
    return _link->TakeWorldReplaced();
}

} // namespace tov::backend

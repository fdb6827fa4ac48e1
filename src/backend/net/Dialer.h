#pragma once

#include "backend/common/Http.h"
#include "backend/common/Protocol.h"
#include "backend/net/Stream.h"

#include <filesystem>

namespace tov::backend::net
{

// Makes a client's connections to one server. Failures are thrown as system errors.
class Dialer
{
public:
    // Throws Error for an address that is not "http(s)://host[:port]", or certificates that cannot be read.
    explicit Dialer(const std::string& url, const std::filesystem::path& trustedCertificates = {});

    // Without a trailing "/".
    const std::string& Url() const { return _url; }

    std::shared_ptr<WebSocket> NewSocket(const asio::any_io_executor& executor);
    // Yields the server's clock minus this machine's.
    awaitable<int64_t> OpenSession(WebSocket& socket, Hello hello);
    awaitable<HttpResponse> Fetch(HttpRequest request);

private:
    awaitable<void> Connect(Stream& stream);
    void ExpectHostName(Stream::Tls& tls) const;

    std::string _url;
    std::string _authority;
    std::string _host;
    std::string _port;
    std::unique_ptr<ssl::context> _tls;
};

} // namespace tov::backend::net

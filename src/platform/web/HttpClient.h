#pragma once

#include "core/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace tov::platform
{

enum class HttpResult
{
    Success,
    ConnectionError, // No complete answer: a bad address, no route, a time-out, a refused certificate.
    ErrorStatus,     // The server answered with a status outside 200 to 299. The body is kept.
};

struct HttpResponse
{
    HttpResult result = HttpResult::ConnectionError;
    int status = 0;
    std::string body = {};
    std::string error = {}; // Safe to log: it never holds the query, which may carry a token.

    bool IsSuccess() const { return result == HttpResult::Success; }
};

// Web requests, made off the game's thread. Their tasks end on it, always with a response.
class HttpClient
{
public:
    static constexpr float DefaultTimeout = 30;

    HttpClient();
    ~HttpClient();

    Task<HttpResponse> Get(std::string url, float timeoutSeconds = DefaultTimeout);
    // Posts fields encoded by EncodeQuery(). Redirections are not followed.
    Task<HttpResponse> PostForm(std::string url, std::string form, float timeoutSeconds = DefaultTimeout);

    bool IsBusy() const { return !_transfers.empty(); }
    void Step();

private:
    struct Transfer;

    Task<HttpResponse> Begin(std::unique_ptr<Transfer> transfer);

    std::vector<std::unique_ptr<Transfer>> _transfers;
};

} // namespace tov::platform

/*
 * Runs each request through libcurl on a worker thread of its own and hands the response over on
 * the thread that calls Step(). Begin() stores a Transfer and starts its worker, which fills in
 * the response and then sets `isDone`. Step() reads the response only after it has seen that flag,
 * so the two threads need no lock.
 */
#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace tov::platform
{
namespace
{

constexpr size_t LargestBody = 64 * 1024 * 1024;

struct Request
{
    std::string url;
    std::optional<std::string> form;
    float timeoutSeconds = 0;
};

size_t AppendToBody(char* data, size_t, size_t size, void* context)
{
    auto& body = *static_cast<std::string*>(context);
    // Taking fewer bytes than were offered makes curl abort the transfer. A body of exactly 64 MiB
    // still passes.
    if (body.size() + size > LargestBody)
        return 0;
    body.append(data, size);
    return size;
}

void Configure(CURL* handle, const Request& request, std::string& body)
{
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts with HTTPS cannot be redirected to plain HTTP.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.form ? 0L : 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Half a second becomes 500. To curl, 0 means no limit at all.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Keeps curl from using signals for its time-outs, which does not go with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tovaria");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    // curl keeps the pointer and does not copy the form, so the request must outlive the transfer.
    if (request.form)
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.form->c_str());
}

// Goes through a multi handle because only its wait can be cut short, which lets the game quit at once.
CURLcode Perform(CURL* handle, const std::stop_token& stop)
{
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    // Declared after `multi`, so it goes first. Its destructor waits for a callback that is
    // running, so the wake-up never reaches a freed handle.
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), handle);

    int running = 0;
    // The wait ends on network activity, on the wake-up or after a second. A wake-up just before
    // the wait is not lost: it makes the next one return at once.
    while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0 && !stop.stop_requested())
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);

    int queued = 0;
    const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
    // There is no message when the loop was stopped early, so that case is reported as an abort.
    const CURLcode code = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), handle);
    return code;
}

HttpResponse Fetch(const Request& request, const std::stop_token& stop)
{
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    std::string body;
    Configure(handle.get(), request, body);
    // The result stays ConnectionError, and whatever part of the body had arrived is dropped.
    if (const CURLcode code = Perform(handle.get(), stop); code != CURLE_OK)
        return {.error = curl_easy_strerror(code)};

    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    const bool isSuccess = status >= 200 && status < 300;
    return {.result = isSuccess ? HttpResult::Success : HttpResult::ErrorStatus,
            .status = static_cast<int>(status),
            .body = std::move(body),
            .error = isSuccess ? "" : "HTTP status " + std::to_string(status)};
}

} // namespace

struct HttpClient::Transfer
{
    explicit Transfer(Request toSend) : request(std::move(toSend)) {}

    Request request;
    TaskSource<HttpResponse> source;
    HttpResponse response;
    std::atomic<bool> isDone = false;
    std::jthread worker; // Last, so that it is stopped and joined before the rest goes.
};

HttpClient::HttpClient()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient()
{
    // Destroying the transfers stops and joins their workers, which must happen before curl's
    // global state goes.
    _transfers.clear();
    curl_global_cleanup();
}

Task<HttpResponse> HttpClient::Get(std::string url, float timeoutSeconds)
{
    return Begin(std::make_unique<Transfer>(Request{std::move(url), std::nullopt, timeoutSeconds}));
}

Task<HttpResponse> HttpClient::PostForm(std::string url, std::string form, float timeoutSeconds)
{
    return Begin(std::make_unique<Transfer>(Request{std::move(url), std::move(form), timeoutSeconds}));
}

Task<HttpResponse> HttpClient::Begin(std::unique_ptr<Transfer> transfer)
{
    // The worker keeps this reference. It stays valid when the vector grows, because the vector
    // holds pointers.
    Transfer& begun = *_transfers.emplace_back(std::move(transfer));
    begun.worker = std::jthread([&begun](const std::stop_token& stop) {
        begun.response = Fetch(begun.request, stop);
        // Must come last: setting the flag is what makes the response visible to Step().
        begun.isDone = true;
    });
    return begun.source.GetTask();
}

void HttpClient::Step()
{
    // By index, because whoever awaits a response may send another request.
    for (size_t i = 0; i < _transfers.size();)
    {
        if (!_transfers[i]->isDone)
        {
            ++i;
            continue;
        }
        // Taken out before it completes, since the code it wakes may add to or walk `_transfers`.
        // The index stays, because the next transfer has moved into its place.
        const std::unique_ptr<Transfer> done = std::move(_transfers[i]);
        _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(i));
        done->source.Complete(std::move(done->response));
    }
}

} // namespace tov::platform

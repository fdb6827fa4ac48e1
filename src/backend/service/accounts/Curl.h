#pragma once

#include "backend/client/Error.h"

#include <curl/curl.h>
#include <memory>

namespace tov::backend
{

// One blocking transfer to another service, which gives up after 15 seconds.
class Curl
{
public:
    // `protocols` is the list of schemes that `url` may have, such as "smtp,smtps".
    Curl(const std::string& url, const char* protocols) : _handle(Create(), curl_easy_cleanup)
    {
        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, protocols);
        Set(CURLOPT_TIMEOUT, 15L);
        Set(CURLOPT_NOSIGNAL, 1L);
    }

    template <class Setting>
    void Set(CURLoption option, Setting setting)
    {
        curl_easy_setopt(_handle.get(), option, setting);
    }

    // Throws an Error that starts with `failure`.
    void Perform(const std::string& failure)
    {
        if (const CURLcode code = curl_easy_perform(_handle.get()); code != CURLE_OK)
            throw Error(ErrorCode::Unavailable, failure + ": " + curl_easy_strerror(code));
    }

private:
    static CURL* Create()
    {
        static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        return started == CURLE_OK ? curl_easy_init() : nullptr;
    }

    std::unique_ptr<CURL, void (*)(CURL*)> _handle;
};

} // namespace tov::backend

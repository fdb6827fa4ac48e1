/*
 * Builds and reads the name=value text of queries and forms, with the percent codes left to
 * libcurl. What libcurl allocates is held by a CurlText, which gives it back through curl_free.
 */
#include "platform/web/Query.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace tov::platform
{
namespace
{

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string PercentDecode(std::string text)
{
    // Comes before the decoding, so that a "%2B" still ends up as a plus.
    std::ranges::replace(text, '+', ' ');
    // The decoded text may hold a zero byte, so its length comes from libcurl.
    int size = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &size), curl_free);
    return decoded ? std::string(decoded.get(), static_cast<size_t>(size)) : std::string();
}

} // namespace

std::string PercentEncode(std::string_view text)
{
    // Given a length of zero, libcurl would measure the text with strlen, and a string_view need
    // not end in a zero.
    if (text.empty())
        return {};
    const CurlText encoded(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return encoded ? encoded.get() : "";
}

std::string EncodeQuery(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string query;
    for (const auto& [name, value] : fields)
    {
        if (!query.empty())
            query += '&';
        query += PercentEncode(name) + '=' + PercentEncode(value);
    }
    return query;
}

std::map<std::string, std::string> DecodeQuery(std::string_view query)
{
    std::map<std::string, std::string> fields;
    while (!query.empty())
    {
        const std::string_view field = query.substr(0, query.find('&'));
        // Drops the field and its "&": "a=1&b=2" loses 4 characters, then the last 3, as no "&"
        // follows them.
        query.remove_prefix(std::min(field.size() + 1, query.size()));
        const std::string_view name = field.substr(0, field.find('='));
        const std::string_view value = field.substr(std::min(name.size() + 1, field.size()));
        fields.emplace(PercentDecode(std::string(name)), PercentDecode(std::string(value)));
    }
    return fields;
}

} // namespace tov::platform

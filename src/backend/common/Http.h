#pragma once

#include "backend/client/Error.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tov::backend
{

// A one-off request: a sign-in, a function, a file, the ping or the password-reset form. Embedded, it is handed over
// as it is; otherwise it travels as HTTP.
struct HttpRequest
{
    bool post = false;
    // The path and the query, percent-encoded.
    std::string target;
    std::string body = {};
    // The headers "Authorization: Bearer" and "X-Device".
    std::string token = {};
    std::string device = {};
    // Whence it came over the network, as the limits per address count it (an IPv6 address by its /64); empty when
    // embedded.
    std::string address = {};
};

struct HttpResponse
{
    int status = 200;
    std::string body = {};
    std::string contentType = "text/plain; charset=utf-8";
    // A file on disk, to be sent in place of the body.
    std::string file = {};
};

inline HttpResponse ResponseTo(const Error& error)
{
    return {static_cast<int>(error.Code()), error.what()};
}

using Responder = std::function<void(HttpResponse)>;

// The decoded members of a query string or a posted form.
using Form = std::map<std::string, std::string, std::less<>>;

// Empty when the form lacks it.
std::string FieldOf(const Form& form, std::string_view name);

// A decoded request target.
struct Target
{
    std::string path;
    Form query;
};

// Both throw Error for bad percent-encoding, text that is not UTF-8 and a key given twice.
Target ParseTarget(std::string_view target);
Form ParseForm(std::string_view text);

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& members);
// Percent-encodes all but "/" and the unreserved characters.
std::string EncodePath(std::string_view path);

} // namespace tov::backend

/*
 * Decodes request targets, query strings and posted forms, and encodes them the other way. Reading
 * splits on the raw delimiters and decodes each piece afterwards, so an encoded "&" or "=" stays
 * inside its key or value. A target's query goes through the same parser as a posted form.
 */
#include "backend/common/Http.h"

#include "core/Text.h"

#include <boost/url/encode.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace tov::backend
{

namespace urls = boost::urls;

namespace
{

Error Malformed()
{
    return Error(ErrorCode::Invalid, "The request is badly encoded.");
}

std::string Decode(urls::pct_string_view text, bool plusIsSpace)
{
    urls::encoding_opts options;
    options.space_as_plus = plusIsSpace;
    std::string decoded = text.decode(options);
    // Checked after decoding, because escapes such as "%FF" or "%00" can produce bytes that the
    // raw text does not show.
    if (!text::IsValidUtf8(decoded) || decoded.find('\0') != std::string::npos)
        throw Malformed();
    return decoded;
}

} // namespace

std::string FieldOf(const Form& form, std::string_view name)
{
    const auto field = form.find(name);
    return field == form.end() ? "" : field->second;
}

Target ParseTarget(std::string_view target)
{
    const auto url = urls::parse_origin_form(target);
    if (!url)
        throw Malformed();
    // A "+" in the path stays a plus; in the query it means a space.
    return {Decode(url->encoded_path(), false), ParseForm(url->encoded_query())};
}

Form ParseForm(std::string_view text)
{
    Form form;
    while (!text.empty())
    {
        const std::string_view member = text.substr(0, text.find('&'));
        // The last member has no "&" behind it, so the cut is capped at what is left.
        text.remove_prefix(std::min(text.size(), member.size() + 1));
        const std::string_view name = member.substr(0, member.find('='));
        const auto key = urls::make_pct_string_view(name);
        // "a=b=c" gives the value "b=c", and a bare "a" gives an empty one.
        const auto value = urls::make_pct_string_view(member.substr(std::min(member.size(), name.size() + 1)));
        // Keys are compared once decoded, so "a" and "%61" clash.
        if (!key || !value || !form.emplace(Decode(*key, true), Decode(*value, true)).second)
            throw Malformed();
    }
    return form;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string text;
    for (const auto& [key, value] : members)
    {
        if (!text.empty())
            text += '&';
        text += urls::encode(key, urls::unreserved_chars) + '=' + urls::encode(value, urls::unreserved_chars);
    }
    return text;
}

std::string EncodePath(std::string_view path)
{
    constexpr auto kept = urls::unreserved_chars + '/';
    return urls::encode(path, kept);
}

} // namespace tov::backend

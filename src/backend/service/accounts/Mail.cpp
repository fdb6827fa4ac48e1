/*
 * Checks mail addresses, and composes messages that go out by SMTP or, when no server is set up,
 * into a file in the outbox. Both ways share Compose, so the file holds the same text that a
 * server would get, and both report failure as an Unavailable Error.
 */
#include "backend/service/accounts/Mail.h"

#include "backend/common/PushKeys.h"
#include "backend/service/accounts/Curl.h"
#include "core/Clock.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"

#include <algorithm>
#include <fmt/chrono.h>

namespace tov::backend
{

namespace
{

constexpr size_t MaxEmailBytes = 254;
constexpr const char* NotSent = "The mail could not be sent";

// Words of letters, digits and the `signs`, joined by single dots.
bool IsDotted(std::string_view text, std::string_view signs)
{
    const auto isAllowed = [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               signs.find(c) != signs.npos;
    };
    // "a.b" passes, while "a..b", ".a" and an empty text fail, since each splits into an empty
    // word.
    return std::ranges::all_of(text::Split(text, '.'), [&](const std::string& word) {
        return !word.empty() && std::ranges::all_of(word, isAllowed);
    });
}

std::string Compose(const Mail& mail, const MailOptions& options)
{
    // The empty line ends the headers. Nothing is escaped here, so address and subject must not
    // contain line breaks.
    const std::string message =
        fmt::format("Date: {:%d %b %Y %H:%M:%S} +0000\nFrom: Tovaria <{}>\nTo: <{}>\n"
                    "Subject: {}\nMIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
                    "Content-Transfer-Encoding: 8bit\n\n{}",
                    fmt::gmtime(Clock::UnixSeconds()), options.from, mail.to, mail.subject, mail.body);
    // Mail needs CRLF line ends, the body's included. Text passed in should therefore use plain
    // "\n", or it would get a second "\r".
    return text::Replace(message, "\n", "\r\n");
}

// Called by curl until it returns 0, which ends the message. For 20 bytes and a buffer of 16 it
// returns 16, 4 and 0, moving the caller's view along.
size_t Feed(char* buffer, size_t size, size_t count, void* source)
{
    auto& rest = *static_cast<std::string_view*>(source);
    const size_t copied = rest.copy(buffer, size * count);
    rest.remove_prefix(copied);
    return copied;
}

bool IsLoopback(std::string_view url)
{
    return url.starts_with("smtp://127.0.0.1:") || url.starts_with("smtp://localhost:") || url == "smtp://localhost";
}

void SendBySmtp(const Mail& mail, const MailOptions& options)
{
    const std::string message = Compose(mail, options);
    // A view into `message`, which curl reads through a pointer during Perform, so both have to
    // outlive it, as does the recipient list.
    std::string_view rest = message;
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(curl_slist_append(nullptr, mail.to.c_str()),
                                                                        curl_slist_free_all);
    Curl curl(options.smtpUrl, "smtp,smtps");
    // The link is as good as the password, so only a relay on this machine gets it in the clear.
    curl.Set(CURLOPT_USE_SSL, static_cast<long>(IsLoopback(options.smtpUrl) ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!options.user.empty())
    {
        curl.Set(CURLOPT_USERNAME, options.user.c_str());
        curl.Set(CURLOPT_PASSWORD, options.password.c_str());
    }
    curl.Set(CURLOPT_MAIL_FROM, options.from.c_str());
    curl.Set(CURLOPT_MAIL_RCPT, recipients.get());
    curl.Set(CURLOPT_UPLOAD, 1L);
    curl.Set(CURLOPT_READFUNCTION, &Feed);
    curl.Set(CURLOPT_READDATA, &rest);
    curl.Perform(NotSent);
}

} // namespace

bool IsWellFormedEmail(std::string_view email)
{
    const size_t at = email.find('@');
    if (at == email.npos || at == 0 || email.size() > MaxEmailBytes)
        return false;
    const std::string_view domain = email.substr(at + 1);
    // The split is at the first "@"; a second one falls into the domain, where it is not allowed.
    // The domain needs a dot, so "a@localhost" is refused.
    return IsDotted(email.substr(0, at), "!#$%&'*+-/=?^_`{|}~") && IsDotted(domain, "-") && text::Contains(domain, ".");
}

void SendMail(const Mail& mail, const MailOptions& options, const std::filesystem::path& outbox)
{
    if (!options.smtpUrl.empty())
        return SendBySmtp(mail, options);

    const std::filesystem::path file = outbox / (PushKeys().Next(Clock::UnixMillis()) + ".eml");
    try
    {
        WriteFileAtomically(file, Compose(mail, options));
    }
    catch (const std::system_error& error)
    {
        // Gives callers the same kind of error as a failed transfer.
        throw Error(ErrorCode::Unavailable, std::string(NotSent) + ": " + error.code().message());
    }
    log::Info("No mail server is set up: the mail is in {}", file.string());
}

} // namespace tov::backend

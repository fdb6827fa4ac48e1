#pragma once

#include "backend/common/ServiceOptions.h"

#include <string_view>

namespace tov::backend
{

// Plain ASCII, so that an address can go into a mail's headers as it is.
bool IsWellFormedEmail(std::string_view email);

struct Mail
{
    std::string to;
    std::string subject;
    std::string body;
};

// Sends by SMTP when that is set up, and otherwise writes a file into `outbox`. Blocks, and throws Error.
void SendMail(const Mail& mail, const MailOptions& options, const std::filesystem::path& outbox);

} // namespace tov::backend

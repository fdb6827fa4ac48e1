#pragma once

#include "backend/client/Transport.h"

#include <filesystem>

namespace tov::backend
{

// Reaches a tovaria-server from a thread of its own.
std::unique_ptr<Transport> MakeRemoteTransport(const std::string& url,
                                               const std::filesystem::path& trustedCertificates);

} // namespace tov::backend

#pragma once

#include "core/Task.h"

#include <string>

namespace tov
{
// Opens a web or mail address, or a page that ships with the game ("pages/terms") in the player's language: served by
// the game's server, or from this device when the world is the game's own. One that cannot be opened is said on the
// screen.
Task<> OpenAddress(std::string address);

// The shipped pages.
inline constexpr const char* TermsPage = "pages/terms";
inline constexpr const char* PrivacyPage = "pages/privacy";
inline constexpr const char* HelpPage = "pages/help";
} // namespace tov

/*
 * Chooses how an address is opened: directly, or for a shipped page by locating its file through
 * the backend first.
 */
#include "game/app/text/Pages.h"

#include "game/Game.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
constexpr std::string_view PagesFolder = "pages/";

// English is the fallback, also while no TranslationManager exists.
std::string_view LanguageSuffix()
{
    const bool isFrench = TranslationManager::Exists() && TranslationManager::Instance()->CurrentLanguageCode ==
                                                              TranslationManager::LanguageCode::FR_FR;
    return isFrench ? "fr" : "en";
}
} // namespace

// The address is taken by value, so the coroutine keeps its own copy across the co_await even when
// a caller, such as ClickableLink, does not wait for it.
Task<> OpenAddress(std::string address)
{
    platform::AddressOpener& addresses = platform::Platform::Get().Addresses();
    if (!address.starts_with(PagesFolder))
    {
        addresses.Open(address);
        co_return;
    }
    // In French, "pages/terms" becomes "pages/terms.fr.html".
    const std::string file = fmt::format("{}.{}.html", address, LanguageSuffix());
    const Outcome<std::string> located = co_await Backend().GetFiles().Address(file).Settled();
    if (!located)
    {
        log::Warning("The page {} cannot be reached: {}", file, located.Error());
        addresses.Failed.Raise();
    }
    else if (located->starts_with("http"))
        addresses.Open(*located);
    else
        addresses.OpenFile(std::filesystem::absolute(*located));
}
} // namespace tov

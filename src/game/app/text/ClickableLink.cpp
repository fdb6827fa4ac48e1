/*
 * Composes a label's text from translations, again whenever the language changes, and turns a
 * click on one of its links into an opened address.
 */
#include "game/app/text/ClickableLink.h"
#include "game/app/text/Pages.h"

#include "engine/ui/Label.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"

namespace tov
{
void ClickableLink::OnEnable()
{
    ListenWhileEnabled(App_Broadcast::OnLanguageUpdate, &ClickableLink::UpdateTranslationText);
}

void ClickableLink::UpdateTranslationText()
{
    const Ref<TranslationManager> translations = TranslationManager::Instance();
    std::string words = translations->GetTranslation(_idTranslationUnclickableTxt);
    if (words.empty())
        return;
    // The index picks the placeholder: entry 1 replaces {link_1}. A link without a translation
    // leaves its placeholder standing.
    for (std::size_t i = 0; i < _links.size(); ++i)
        if (const std::string link = translations->GetTranslation(_links[i].textId); !link.empty())
            words = text::Replace(words, fmt::format("{{link_{}}}", i), link);
    // The default colour (0, 1, 1) becomes 00FFFF; alpha is left out. The replacement comes after
    // the links are inserted, because their texts bring {color} with them.
    const std::string color = fmt::format("{:02X}{:02X}{:02X}", RoundToInt(_linkColor.r * 255),
                                          RoundToInt(_linkColor.g * 255), RoundToInt(_linkColor.b * 255));
    GetObject().Require<Label>().SetText(text::Replace(words, "{color}", color));
}

void ClickableLink::OnClick(const PointerEvent& event)
{
    const std::string id = GetObject().Require<Label>().LinkAt(event.position);
    for (const Link& link : _links)
        if (link.id == id)
            OpenAddress(link.address);
}
} // namespace tov

/*
 * Fills one certificate's row and opens its address on request. The texts and the address are set
 * before the logo is awaited, so they don't depend on its loading.
 */
#include "game/impacts/portal/Global_Certificat.h"

#include "core/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Platform.h"

namespace tov
{
Task<> Global_Certificat::Populate(Global_Manager::Certificat certificate)
{
    _name->SetText(certificate.Name);
    _don->SetText(certificate.Don);
    _date->SetText(certificate.Date);
    _lieu->SetText(certificate.Lieu);
    _url = certificate.Url;
    SpritePtr logo = co_await Global_Manager::Instance()->GetSpriteAsync(certificate.Logo);
    _logo->SetSprite(std::move(logo));
}

void Global_Certificat::OpenUrl()
{
    // The address comes from the database, and only a web page will do.
    const std::string address = text::ToLower(_url);
    if (address.starts_with("https://") || address.starts_with("http://"))
        platform::Platform::Get().Addresses().Open(_url);
    else
        log::Warning("A certificate's address is no web page: {}", _url);
}
} // namespace tov

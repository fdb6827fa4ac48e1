#pragma once

#include "core/Value.h"
#include "engine/render/Sprite.h"
#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Impact_InfoDisplay;
class Impact_YourImpactDisplay;

// The portal's panel: what the player and the community have done for each cause, and the certificates of the gifts.
class Global_Manager : public Singleton<Global_Manager>
{
public:
    static constexpr const char* CommunityTab = "communauté";
    static constexpr const char* CertificatesTab = "certificats";

    // An association's receipt for a gift.
    struct Certificat
    {
        // Nothing when a member is missing, or the date is not day/month/year.
        static std::optional<Certificat> Read(std::string id, const Value& record);
        bool IsNewerThan(const Certificat& other) const;

        std::string Id;
        std::string Name;
        std::string Don;
        std::string Date;
        std::string Lieu;
        // A file's name in the storage's folder of logos.
        std::string Logo;
        std::string Url;
    };

    Task<> Initialize();
    Task<> UpdateImpactDataDisplay();
    void ImpactInfoDisplayUpdated() { UpdateImpactDataDisplay(); }

    Task<> OpenRequest();
    void SwitchPanel(std::string_view panel);
    void HandleClicOnClose() { _globalPanel->SetActive(false); }
    // Each logo is downloaded once, however many ask. Null when that fails; the next request then tries again.
    Task<SpritePtr> GetSpriteAsync(std::string path);

    std::vector<Ref<Impact_InfoDisplay>> _impactDisplayList;
    Ref<Impact_YourImpactDisplay> _yourImpactDisplay;
    Ref<Button> _close;
    Ref<Object> _globalPanel;
    Ref<Button> _communityTab;
    Ref<Button> _certificatsTab;
    Ref<Object> _communityPanel;
    Ref<Object> _certificatsPanel;
    Template _certifTemplate;
    Ref<Object> _certifParent;
    // Shown in place of an empty list.
    Ref<Object> _noCertificat;

private:
    Ref<Impact_InfoDisplay> CardOf(std::string_view key) const;
    void InstantiateCertificats();
    void ShowPanel(std::string_view panel);

    std::vector<Certificat> _certificats;
    // The downloads, ended or not.
    std::map<std::string, Task<SpritePtr>> _logos;
};
} // namespace tov

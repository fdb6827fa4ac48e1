#pragma once

#include "game/kit/Kit.h"
#include "game/services/Singleton.h"

namespace tov
{
class SwitchToggleUI;
class UICustomPopup;

// The settings popup, over the island or a minigame. It stays enabled while the popup is hidden, since it holds the
// back button of the sign-in panel.
class SettingsManager : public Current<SettingsManager>
{
public:
    void OpenSettingPannel();
    void CloseSettingPannel();
    // Pauses or resumes an offline minigame.
    void TogglePause(bool value);
    void AdaptButtonToUserAnonymState();
    void ToggleSoundState();
    void ToggleSoundEffectsState();
    void SetActiveSignoutPopup(bool open) { _popupSignOut->SetActive(open); }
    void SignOut();
    void ClicOnContact();
    void ClicOnLink();

    Ref<UICustomPopup> _popupSettings;
    Ref<SwitchToggleUI> _musicToggle;
    Ref<SwitchToggleUI> _soundToggle;
    Ref<Dropdown> _languageDropdown;
    Ref<Object> _signInPanel;
    Ref<Object> _signOutPanel;
    Ref<Object> _popupSignOut;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void ShowLanguage();
};

// The settings of a scene, and the gear button that opens them.
SettingsManager& AddSettings(Object& scene);
kit::Node<Button> AddSettingsButton(kit::Box parent);
// Each language under its own name, in the order of their codes.
kit::Node<Dropdown> AddLanguageList(kit::Box parent);
} // namespace tov

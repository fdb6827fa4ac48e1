/*
 * Keeps the settings popup in step with the stored volumes, the current language and the kind of
 * user, and passes presses on to the services. Volumes are read from the preferences at each use,
 * with no copy kept here. The language is refreshed on enabling and again on each opening.
 */
#include "game/app/settings/SettingsManager.h"

#include "engine/ui/controls/Dropdown.h"
#include "game/app/BuildSettings.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/text/Pages.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/kit/UICustomPopup.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
// Any volume above 0 counts as on, so 0.3 shows the switch as on, and the next press stores 0
// rather than 1.
bool IsOn(const char* volumeKey)
{
    return platform::Prefs().GetFloat(volumeKey) > 0;
}

Ref<Auth_Manager> Auth()
{
    return AppManager::Instance() ? AppManager::Instance()->AuthManager() : nullptr;
}
} // namespace

void SettingsManager::OnCreate()
{
    // The instance already in place wins and the newcomer is destroyed, the reverse of what
    // AppManager does.
    if (Instance())
        GetObject().Destroy();
    else
        BecomeInstance();
}

void SettingsManager::OnEnable()
{
    ShowLanguage();
    ListenWhileEnabled(_languageDropdown->Changed,
                       [](int index) { TranslationManager::Instance()->ChangeTranslation(index); });
    // The sign-in panel's own handlers come off its back button first, so that a press runs only
    // the one added here.
    Auth()->_backButton->Clicked.Remove(*Auth());
    ListenWhileEnabled(Auth()->_backButton->Clicked, [] { Auth()->CloseAuthPanelIfSignUp(); });
}

void SettingsManager::OnStart()
{
    AdaptButtonToUserAnonymState();
    _musicToggle->Show(IsOn(Audio_Manager::MasterVolumeKey));
    _soundToggle->Show(IsOn(Audio_Manager::SoundsVolumeKey));
}

void SettingsManager::ShowLanguage()
{
    // Without Notify::No, merely showing the language would raise Changed and run
    // ChangeTranslation through the listener from OnEnable.
    _languageDropdown->SetValue(TranslationManager::Instance()->GetIntFromCurrentLanguage(), Notify::No);
}

void SettingsManager::OpenSettingPannel()
{
    ShowLanguage();
    _popupSettings->Show();
    App_Broadcast::Broadcast(BroadcastType::onSettingsOpened);
}

void SettingsManager::CloseSettingPannel()
{
    _popupSettings->Hide();
}

void SettingsManager::TogglePause(bool value)
{
    // The matchmaker is asked only once a minigame is found; in an online game, or on the island,
    // the call does nothing.
    if (World::Get().Find<MiniGame>() && Arena_MatchMaker::Instance()->OfflineGame())
        value ? MiniGame::PauseGame() : MiniGame::ResumeGame();
}

void SettingsManager::AdaptButtonToUserAnonymState()
{
    const bool isAnonymous = Auth_Manager::GetStringFromUserType() == "anonymous";
    _signInPanel->SetActive(isAnonymous);
    _signOutPanel->SetActive(!isAnonymous);
}

void SettingsManager::ToggleSoundState()
{
    const bool turnsOn = !IsOn(Audio_Manager::MasterVolumeKey);
    Audio_Manager::Instance()->SetMasterVolume(turnsOn ? 1 : 0);
    _musicToggle->Show(turnsOn);
}

void SettingsManager::ToggleSoundEffectsState()
{
    const bool turnsOn = !IsOn(Audio_Manager::SoundsVolumeKey);
    Audio_Manager::Instance()->SetSoundEffectsVolume(turnsOn ? 1 : 0);
    _soundToggle->Show(turnsOn);
}

void SettingsManager::SignOut()
{
    Auth()->GoToStartAndSignout();
}

void SettingsManager::ClicOnContact()
{
    OpenAddress(HelpPage);
}

void SettingsManager::ClicOnLink()
{
    platform::Platform::Get().Addresses().Open(build::SiteAddress);
}
} // namespace tov

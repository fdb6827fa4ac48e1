#pragma once

#include "core/Service.h"
#include "platform/DeviceInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Reporting.h"
#include "platform/RewardedAds.h"
#include "platform/ShareSheet.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/web/AddressOpener.h"
#include "platform/web/HttpClient.h"

namespace tov::platform
{

struct PlatformSettings
{
    std::string language = {}; // Empty for the system's.
    GoogleSettings google = {};
    float adSeconds = 8;
    ShareSheet::Clipboard clipboard = {};
    AddressOpener::Launcher launcher = {}; // Empty for the system's browser and mail program.
};

// Everything that a phone would provide, in a desktop form. One lives at a time, and its owner steps it once a frame.
// No service draws anything: those with something to show raise an event for the game.
class Platform : public Service<Platform>
{
public:
    explicit Platform(const std::filesystem::path& dataFolder, PlatformSettings settings = {});

    void Step(float realSeconds);

    // Where the game may keep files of its own.
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    const DeviceInfo& Device() const { return _device; }
    Preferences& Prefs() { return _preferences; }
    HttpClient& Http() { return _http; }
    AddressOpener& Addresses() { return _addresses; }
    NotificationCenter& Notifications() { return _notifications; }
    ShareSheet& Share() { return _share; }
    RewardedAds& Ads() { return _ads; }
    AnalyticsLog& Analytics() { return _analytics; }
    AttributionLog& Attribution() { return _attribution; }
    CrashLog& Crashes() { return _crashes; }
    GoogleSignIn& Google() { return _google; }

private:
    std::filesystem::path _dataFolder;
    DeviceInfo _device;
    Preferences _preferences;
    HttpClient _http;
    AddressOpener _addresses;
    NotificationCenter _notifications;
    ShareSheet _share;
    RewardedAds _ads;
    AnalyticsLog _analytics;
    AttributionLog _attribution;
    CrashLog _crashes;
    GoogleSignIn _google;
};

// Short for Platform::Get().Prefs().
Preferences& Prefs();

} // namespace tov::platform

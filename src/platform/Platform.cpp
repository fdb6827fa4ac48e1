/*
 * Builds the device services over one data folder and steps those that need it each frame.
 */
#include "platform/Platform.h"

namespace tov::platform
{

// Members are built in the order the class declares them, so _http and _addresses must stay
// declared before _google, which is given both.
Platform::Platform(const std::filesystem::path& dataFolder, PlatformSettings settings)
    : _dataFolder(dataFolder), _device(DeviceInfo::Load(dataFolder, settings.language)),
      _preferences(dataFolder / "preferences.json"), _addresses(std::move(settings.launcher)),
      _notifications(dataFolder / "notifications.json"), _share(std::move(settings.clipboard)),
      _ads(settings.adSeconds), _analytics(dataFolder / "reports/analytics.jsonl"),
      _attribution(dataFolder / "reports/attribution.jsonl"), _crashes(dataFolder / "reports/crashes.jsonl"),
      _google(std::move(settings.google), _http, _addresses)
{
}

void Platform::Step(float realSeconds)
{
    _http.Step();
    _addresses.Step();
    _google.Step(realSeconds);
    _notifications.Step();
    _ads.Step(realSeconds);
    // Last, so preferences changed during the steps above are written in the same frame.
    _preferences.Step();
}

Preferences& Prefs()
{
    return Platform::Get().Prefs();
}

} // namespace tov::platform

#pragma once

// What a publisher sets for a release.
namespace tov::build
{
inline constexpr const char* AppVersion = TOVARIA_VERSION;

// Where the game can send a player outside it. Left empty, an address is not offered: no button leads to it.
inline constexpr const char* SupportMail = "";
inline constexpr const char* SiteAddress = "";
inline constexpr const char* SurveyAddress = "";
inline constexpr const char* StoreAddress = "";

inline constexpr const char* AndroidAdKey = "4102731";
inline constexpr const char* IosAdKey = "4102730";
inline constexpr const char* AttributionAppToken = "t0v4r1a5eed5";

// Keyboard cheats work only in a build configured with -DTOVARIA_DEVELOPER=ON.
#ifdef TOVARIA_DEVELOPER
inline constexpr bool IsDeveloperBuild = true;
#else
inline constexpr bool IsDeveloperBuild = false;
#endif

enum class System
{
    Desktop,
    Android,
    Ios
};
#if defined(__ANDROID__)
inline constexpr System Target = System::Android;
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
inline constexpr System Target = System::Ios;
#else
inline constexpr System Target = System::Desktop;
#endif
} // namespace tov::build

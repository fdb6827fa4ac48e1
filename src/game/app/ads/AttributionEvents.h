/*
 * Names the attribution tokens as constants for fixed milestones, and offers two lookups for those
 * that depend on an impact or a level.
 */
#pragma once

#include <string_view>

// The tokens that the attribution service has issued for the game's milestones.
namespace tov::AttributionEvents
{
// The names are for the code alone; what is sent is the token, so a changed character would report
// a different event or none.
inline constexpr const char* tutorial_started = "hkd2ps";
inline constexpr const char* game_tutorial_started = "eccapu";
inline constexpr const char* tutorial_completed = "8k43bh";
inline constexpr const char* registration = "tunj3f";
// Tracked together with the ad's revenue when a rewarded video has been earned.
inline constexpr const char* RV_watched = "5djg98";
inline constexpr const char* game_tutorial_avatar_started = "a5x4j4";
inline constexpr const char* game_launched = "jgfkkx";
// Sent when the panel opens with the consent still to be given, not at every opening.
inline constexpr const char* ui_account_cgu_opened = "629667";
inline constexpr const char* ui_account_sign_up_opened = "nc6wmy";
inline constexpr const char* ui_account_sign_in_opened = "pthfhs";
// One sign-in can send several tokens: an e-mail sign-in by hand sends this one, the manual mode
// and the account type together.
inline constexpr const char* account_sign_in = "jc9856";
inline constexpr const char* account_sign_in_mode_auto = "9u5ka8";
inline constexpr const char* account_sign_in_mode_manual = "kvz7k6";
inline constexpr const char* account_sign_in_type_account = "3tgqqw";
inline constexpr const char* account_sign_in_from_google = "kqrfhk";
inline constexpr const char* account_sign_in_from_apple = "j54bcb";
inline constexpr const char* account_sign_in_from_account = "rxjtux";
inline constexpr const char* account_sign_up = "szmeyg";
inline constexpr const char* account_sign_up_type_anonymous = "cq8gxx";
inline constexpr const char* account_sign_up_from_new = "rjfnq2";
inline constexpr const char* account_sign_up_from_google = "vmxug7";
inline constexpr const char* account_sign_up_from_apple = "md5bzh";
inline constexpr const char* account_sign_up_from_account = "j3vw6h";

// For a key such as "impact_abeilles_3", and for the player's levels 1 to 8. Null when there is none.
const char* GetImpactKey(std::string_view keyName);
// Callers have to handle null, which level 9 already returns.
const char* GetLevelKey(int level);
} // namespace tov::AttributionEvents

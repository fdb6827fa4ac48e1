/*
 * Forwards milestones and ad revenue to the platform's attribution log. InitializeAttribution
 * starts the log and then subscribes to game broadcasts, which from then on lead to TrackEvent, as
 * do the impact events and the TrackEvents helper. TrackEvent keeps a flag for each key in the
 * device's preferences, and that flag is what makes a once-only event hold across runs. Ad revenue
 * bypasses the flags and goes straight to the log.
 */
#include "game/app/ads/AttributionManager.h"

#include "game/app/BuildSettings.h"
#include "game/player/PlayerManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
constexpr const char* Currency = "EUR";

platform::AttributionLog& Attribution()
{
    return platform::Platform::Get().Attribution();
}
} // namespace

void TrackEvents(std::initializer_list<const char*> eventKeys)
{
    for (const char* key : eventKeys)
        AttributionManager::Instance()->TrackEvent(key);
}

void AttributionManager::InitializeAttribution()
{
    // Only this exact database path counts as production; with any other, the log runs as a
    // verbose sandbox.
    const bool isProduction = CloudDatabase::EnvironmentDBPath == "QVY_prod";
    log::Info("Attribution environment: {}", isProduction ? "production" : "sandbox");
    Attribution().Start(
        {.appToken = build::AttributionAppToken, .isProduction = isProduction, .isVerbose = !isProduction});

    App_Broadcast::OnSeedGiven.Add(*this, [this] { TrackEvent(AttributionEvents::tutorial_started, true); });
    App_Broadcast::OnTutoClicked.Add(*this, [this] { TrackEvent(AttributionEvents::game_tutorial_started, true); });
    App_Broadcast::OnLevelUp.Add(*this, &AttributionManager::HandleLevelUp);
    App_Broadcast::OnAccountConnected.Add(*this, [this] { TrackEvent(AttributionEvents::registration, true); });
}

void AttributionManager::HandleLevelUp()
{
    const int level = PlayerLevel();
    if (const char* token = AttributionEvents::GetLevelKey(level))
        TrackEvent(token, true);
    // True at level 7 and at each later level, so a player who skips 7 is still counted; the
    // once-only flag stops the repeats.
    if (level > 6)
        TrackEvent(AttributionEvents::tutorial_completed, true);
}

void AttributionManager::TrackEvent(const std::string& eventKey, bool onlyOnce, double revenue,
                                    std::string transactionId)
{
    const std::string sentFlag = "attrib_" + eventKey;
    if (onlyOnce && platform::Prefs().GetInt(sentFlag) > 0)
        return;
    // Set for repeatable events too, so a once-only call after a plain one with the same key sends
    // nothing.
    platform::Prefs().SetInt(sentFlag, 1);
    Attribution().Send(revenue > 0 ? platform::AttributionEvent{eventKey, revenue, Currency, std::move(transactionId)}
                                   : platform::AttributionEvent{eventKey});
}

void AttributionManager::TrackImpactEvent(std::string_view impactType, int level)
{
    const std::string key = fmt::format("impact_{}_{}", impactType, level);
    if (const char* token = AttributionEvents::GetImpactKey(key))
        TrackEvent(token);
    else
        log::Error("No attribution token for {}", key);
}

void AttributionManager::TrackRevenue(const platform::AdInfo& info, std::string source)
{
    // Only a missing amount stops here; a reported amount of 0 is still sent.
    if (!info.revenue)
        return log::Info("{} gave no revenue information", info.network);
    log::Info("Ad revenue of {} from {}", *info.revenue, info.network);
    Attribution().Send(platform::AdRevenue{std::move(source), *info.revenue, Currency, info.network, info.unit});
}
} // namespace tov

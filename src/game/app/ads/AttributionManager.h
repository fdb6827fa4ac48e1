#pragma once

#include "game/app/ads/AttributionEvents.h"
#include "game/services/Singleton.h"

namespace tov
{
namespace platform
{
struct AdInfo;
}

// Reports marketing milestones. A once-only event leaves the device once, whatever the account.
class AttributionManager : public Singleton<AttributionManager>
{
public:
    void InitializeAttribution();

    // Revenue is in euros.
    void TrackEvent(const std::string& eventKey, bool onlyOnce = false, double revenue = 0,
                    std::string transactionId = {});
    // For an impact building of that kind that has just reached that level.
    void TrackImpactEvent(std::string_view impactType, int level);
    void TrackRevenue(const platform::AdInfo& info, std::string source);

private:
    void HandleLevelUp();
};

// Sends each of them, however often it was sent before.
void TrackEvents(std::initializer_list<const char*> eventKeys);
} // namespace tov

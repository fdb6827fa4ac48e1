#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
struct Tutorial_Flow
{
    std::string Access;
    std::string AnalyticsIndex;
};

class Tutorial_Tracker : public Component
{
public:
    void Restart() {}

    std::shared_ptr<Tutorial_Flow> Flow;
};

class Tutorial_Data : public Component
{
public:
    bool IsOneFlowStarted(bool /*checkIfCompleted*/) const { return false; }
    bool GetResolutionFlowTracker(const std::string& /*flowId*/) const { return false; }
    Ref<Tutorial_Tracker> GetStartedFlow(bool /*checkIfCompleted*/) const { return {}; }
};

class Tutorial_Manager : public Current<Tutorial_Manager>
{
public:
    Task<> Initialize()
    {
        BecomeInstance();
        Data = GetObject().Add<Tutorial_Data>();
        co_return;
    }
    // Short for Instance()->Data->IsOneFlowStarted(false); false before the tutorial has started.
    static bool IsFlowRunning() { return Instance() && Instance()->Data && Instance()->Data->IsOneFlowStarted(false); }

    Ref<Tutorial_Data> Data;
};
} // namespace tov

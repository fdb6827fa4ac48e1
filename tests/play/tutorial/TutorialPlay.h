#pragma once

#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "play/island/IslandPlaythrough.h"

namespace tov::test
{
// A player whose tutorial is as a test sets it, with the flows that it writes in place of the game's.
class TutorialPlay : public IslandPlaythrough
{
public:
    static constexpr const char* FlowsPath = "Data/1_7_3/Prod/Tutorial";

    // A newcomer: no tutorial record unless these values give one.
    void StartNewcomer(Value::Map record = {})
    {
        record.emplace("tutorial", nullptr);
        StartOnIsland(std::move(record));
    }
    void WriteFlows(std::string_view json) { Write(FlowsPath, Value::Parse(json)); }

    static Tutorial_Data& Data() { return *Tutorial_Manager::Instance()->Data; }
    static Tutorial_Tracker& Tracker(std::string_view access)
    {
        const Ref<Tutorial_Tracker> tracker = Data().GetTutorialTrackerFromAccessString(access);
        if (!tracker)
            throw std::runtime_error("No flow has the access " + std::string(access));
        return *tracker;
    }
    static int StepOf(std::string_view access) { return Tracker(access).FlowStep(); }
    // Taps the widget that the tutorial knows by that id.
    void TapId(std::string_view id)
    {
        WaitUntil([&] { return static_cast<bool>(App_IdentifiedObject::GetById(id)); }, std::string(id) + " registers");
        Tap(App_IdentifiedObject::GetById(id)->GetObject());
    }
    // Taps the fox that stands for that flow, once it shows.
    void TapFox(std::string_view flow)
    {
        const std::string name = "Fox_" + std::string(flow);
        WaitUntil([&] { return Find(name) && Find(name)->IsActiveInTree(); }, name + " shows", 5);
        Wait(0.5);
        TapObject(*Find(name));
    }
    void Raise(BroadcastType type)
    {
        App_Broadcast::Broadcast(type);
        Step(2);
    }
};
} // namespace tov::test

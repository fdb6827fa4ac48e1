#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// Something on the island that becomes ready again some time after its use.
class ITimeRepeater : public Component
{
public:
    virtual Task<> TestActivation() = 0;
    // In Unix milliseconds by the server's clock; 0 when it was never used.
    virtual Task<std::int64_t> GetUsedDateTime() = 0;
};

// Tests the island's dealers once a second, so that each becomes ready when its time is up.
class DealersManager : public Singleton<DealersManager>
{
public:
    Task<> Initialize();
    void AddDealer(ITimeRepeater& dealer);
    void RemoveDealer(ITimeRepeater& dealer);
    // For good: the player is leaving.
    void BlockTimer();
    void StopTimer() { _timer.Stop(); }

    std::vector<Ref<ITimeRepeater>> Dealers;

private:
    void OnCreate() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override { OnFocus(!paused); }
    Routine TimerForTest();

    RoutineHandle _timer;
    bool _initIsDone = false;
};
} // namespace tov

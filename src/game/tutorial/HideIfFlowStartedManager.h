#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class HideIfFlowStarted;

// Hides the registered HUD objects while a flow runs, on the frame the state changes and once a second besides.
class HideIfFlowStartedManager : public Component
{
public:
    static constexpr float _forceRefreshRate = 1.0f;

    // The first manager of each loaded island, while it lives.
    static Ref<HideIfFlowStartedManager> Instance() { return _instance; }
    void Register(HideIfFlowStarted& hidden);

    static inline Event<> OnFlowStart;

private:
    void OnCreate() override;
    void OnUpdate() override;

    static inline Ref<HideIfFlowStartedManager> _instance;
    std::vector<Ref<HideIfFlowStarted>> _hideIfFlowStarted;
    bool _isFlowStarted = false;
    double _lastRefresh = -1000;
};

// A HUD object that steps aside while a flow runs, unless the flow is one of its exceptions.
class HideIfFlowStarted : public Component
{
public:
    explicit HideIfFlowStarted(std::vector<std::string> exceptions = {}) : _flowExceptions(std::move(exceptions)) {}

    void ManualUpdate(bool flowStarted, const std::string& startedFlowAccess);

    std::vector<std::string> _flowExceptions;

private:
    void OnStart() override;
};
} // namespace tov

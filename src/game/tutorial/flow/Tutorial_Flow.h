#pragma once

#include "core/Event.h"
#include "game/tutorial/flow/Tutorial_Action.h"

#include <memory>
#include <string>
#include <vector>

namespace tov
{
// One numbered step of a flow: its actions, and the name of the bus event that ends it once they are done.
class Tutorial_Step : public Tracked
{
public:
    static constexpr const char* Continue = "continue";

    // Each (key, data) entry gets its own object under `parent`, named after the step, and the action of the kind that
    // the key names, if any.
    Tutorial_Step(int index, std::string resolution, const std::vector<std::pair<std::string, std::string>>& actions,
                  Object& parent);

    void AddResolutionListener();
    void RemoveResolutionListener();
    void InitializeActions();
    void Uninitialize();
    void HandleResolution();

    // Those that have not destroyed themselves.
    std::vector<Ref<Tutorial_Action>> LiveActions() const;

    int Index;
    std::string Resolution;
    std::vector<Ref<Tutorial_Action>> Actions;

private:
    Subscription _resolutionListener = Subscription::None;
};

// A flow as the game data describes it; it does not change once built.
class Tutorial_Flow
{
public:
    Tutorial_Flow(std::string access, std::string id, int completion, std::vector<std::unique_ptr<Tutorial_Step>> steps,
                  std::string analyticsIndex);

    // Its analytics index, "_", and its id.
    std::string Label() const { return AnalyticsIndex + "_" + Id; }
    // The first whose index is that, or null.
    Tutorial_Step* StepWithIndex(int index) const;
    int StepCount() const { return static_cast<int>(Steps.size()); }

    // Its key in the player's access and resolution lists and in the unlock rules.
    const std::string Access;
    // Its key in the game data.
    const std::string Id;
    // Reaching this step id resolves it.
    const int CompletionStepId;
    const std::vector<std::unique_ptr<Tutorial_Step>> Steps;
    const std::string AnalyticsIndex;
};
} // namespace tov

#pragma once

#include "engine/scene/Component.h"
#include "game/services/App_Broadcast.h"

#include <functional>

namespace tov
{
class Tutorial_Step;

// One unit of work of a tutorial step: show a prompt, reveal an object, give seeds... The step's tracker runs it every
// frame until it is done, which it becomes by itself or when its response event is raised.
class Tutorial_Action : public Component
{
public:
    enum class ActionTypes
    {
        animation,
        prompt_dark,
        prompt_lite,
        reveal_ui,
        focus_ui,
        focus_3d,
        reveal_3d,
        video,
        popup,
        swipe,
        reveal_component,
        spawner,
        reveal_ui_once,
        reveal_3d_once,
        prompt_video,
        reveal_3d_once_fox,
        hide,
        focus_inventory,
        give_seeds,
        unlock_3d,
        prompt_racoon,
        progress_bar_prompt,
        racoon_thief,
        prompt_pattern,
        destroy,
        add_resources,
        tiles_from_map,
        create_build_hand,
        focus_to_position,
        hide_impact_progress_bar
    };

    // The kind that an entry key of a step's data names, without its numeric suffix; adds nothing for a key that names
    // none.
    static Tutorial_Action* AddByKey(Object& object, std::string_view key);

    // When its step becomes current.
    virtual void Initialize() { AddResponseListeners(); }
    // When its step ends.
    virtual void Uninitialize() { RemoveResponseListeners(); }
    // The state before its flow reaches it.
    virtual void InitialState(bool /*state*/) {}
    virtual void RunAction() {}
    virtual void AddResponseListeners();
    virtual void RemoveResponseListeners();
    virtual void HandleResponse() { _isDone = true; }

    void Init(std::string data, ActionTypes type, Tutorial_Step* step);
    void TrigAction()
    {
        if (!_isDone)
            RunAction();
    }
    void Restart() { _isDone = false; }

    const std::string& Data() const { return _data; }
    bool IsDone() const { return _isDone; }

    Ref<Tutorial_Step> StepRef;
    ActionTypes ActionType = ActionTypes::animation;

protected:
    // The bus event that marks it done, for the kinds that have one; listened to once at a time.
    explicit Tutorial_Action(std::optional<BroadcastType> response = {}) : _response(response) {}

    std::string _data;
    bool _isDone = false;

private:
    std::optional<BroadcastType> _response;
    Subscription _listening = Subscription::None;
};

// The fields of an action's data, split at ";".
std::vector<std::string> ActionFields(std::string_view data);
} // namespace tov

/*
 * Holds the shared part of tutorial actions: their set-up, their single subscription to the
 * response event, and the splitting of their data.
 */
#include "game/tutorial/flow/Tutorial_Action.h"

#include "core/Text.h"
#include "game/tutorial/flow/Tutorial_Flow.h"

namespace tov
{
void Tutorial_Action::Init(std::string data, ActionTypes type, Tutorial_Step* step)
{
    _data = std::move(data);
    ActionType = type;
    StepRef = step;
}

void Tutorial_Action::AddResponseListeners()
{
    // Initialize may run again for the same action; the check keeps one event from being handled
    // twice.
    if (_response && _listening == Subscription::None)
        _listening = App_Broadcast::EventOf(*_response).Add(*this, [this] { HandleResponse(); });
}

void Tutorial_Action::RemoveResponseListeners()
{
    if (_response && _listening != Subscription::None)
        App_Broadcast::EventOf(*_response).Remove(std::exchange(_listening, Subscription::None));
}

std::vector<std::string> ActionFields(std::string_view data)
{
    return text::Split(data, ';');
}
} // namespace tov

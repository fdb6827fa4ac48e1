#pragma once

#include "engine/scene/Component.h"
#include "game/services/BroadcastList.h"

namespace tov
{
#define TOVARIA_BROADCAST_VALUE(value, member) value,
enum class BroadcastType
{
    TOVARIA_BROADCASTS(TOVARIA_BROADCAST_VALUE)
};
#undef TOVARIA_BROADCAST_VALUE

// The game-wide event bus. Raise by value, `Broadcast(BroadcastType::onSeedGiven)`, and listen on the member,
// `App_Broadcast::OnSeedGiven.Add(*this, ...)`.
class App_Broadcast
{
public:
    using BroadcastType = tov::BroadcastType;

#define TOVARIA_BROADCAST_MEMBER(value, member) static Event<> member;
    TOVARIA_BROADCASTS(TOVARIA_BROADCAST_MEMBER)
#undef TOVARIA_BROADCAST_MEMBER

    static void Broadcast(BroadcastType type);
    // The event of a value of the enumeration.
    static Event<>& EventOf(BroadcastType type);
    // The event that a name in the tutorial's data stands for; OnTutoAutoAction for a name that it does not accept.
    static Event<>& GetBroadcastEvent(std::string_view name);
    // For sign-out. Four events keep their listeners.
    static void CleanAllActions();
};

// Raises one event of the bus, for a click or an animation event to be bound to.
class App_Broadcaster : public Component
{
public:
    explicit App_Broadcaster(BroadcastType type) : _bType(type) {}

    void Broadcast() { App_Broadcast::Broadcast(_bType); }

    BroadcastType _bType;
};

// Runs its actions each time it is enabled.
class App_OnActivated : public Component
{
public:
    Event<> OnActivatedAction;

private:
    void OnEnable() override { OnActivatedAction.Raise(); }
};
} // namespace tov

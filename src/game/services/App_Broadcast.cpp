/*
 * Defines the events of the bus and the tables that find them by value or by name. The same macro
 * list generates the enumeration, the members and Slots, so a value's number is also its index in
 * Slots. Raising an event needs only that index, while a lookup by name searches the aliases first
 * and then the slots.
 */
#include "game/services/App_Broadcast.h"

#include "core/Log.h"

namespace tov
{
#define TOVARIA_BROADCAST_MEMBER(value, member) Event<> App_Broadcast::member;
TOVARIA_BROADCASTS(TOVARIA_BROADCAST_MEMBER)

namespace
{
using enum BroadcastType;

struct Slot
{
    // The enumerator's own spelling, against which GetBroadcastEvent compares.
    std::string_view name;
    Event<>* event;
};

// The # turns the enumerator into text, so the entry for onSeedGiven becomes {"onSeedGiven",
// &App_Broadcast::OnSeedGiven}.
#define TOVARIA_BROADCAST_SLOT(value, member) {#value, &App_Broadcast::member},
constexpr Slot Slots[] = {TOVARIA_BROADCASTS(TOVARIA_BROADCAST_SLOT)};

// A video raises the same event whether it ends or is skipped.
constexpr Slot Aliases[] = {{"onVideoEnded", &App_Broadcast::OnVideoSkipped},
                            {"onSwipeDone", &App_Broadcast::OnSwipedDone},
                            {"onSeedRewarded", &App_Broadcast::OnSeedRewarded},
                            {"onMiniGameRewardPopupOpened", &App_Broadcast::OnMiniGameRewardPopupOpened}};

// These events can be raised by value, but their enumerator names count as unknown in
// GetBroadcastEvent. "onVideoSkipped" therefore gives OnTutoAutoAction, although the alias
// "onVideoEnded" does reach OnVideoSkipped.
constexpr BroadcastType NotFoundByName[] = {onVideoLaunched,
                                            onVideoSkipped,
                                            onPromptDarkLaunched,
                                            onAnimationLaunched,
                                            onPromptLiteLaunched,
                                            onUiRevealed,
                                            onUiFocused,
                                            on3dFocused,
                                            on3dRevealed,
                                            onPopupOpened,
                                            onSwipedEnabled,
                                            onSwipedDone,
                                            onIdentifiedId,
                                            onComponentRevealed,
                                            onFlowStart,
                                            onSeedRewaded,
                                            onMiniGameRewardPopUpOpened,
                                            onTilePlaced};

constexpr BroadcastType KeptAtSignOut[] = {onLanguageUpdate, on3dUnlocked, onVezivuvOpened, onTilePlaced};

bool IsAmong(const Slot& slot, std::span<const BroadcastType> types)
{
    // The slot's distance from the start of the table is its enumerator, so the argument must be
    // an element of Slots itself, not a copy or an entry of Aliases.
    return std::ranges::find(types, static_cast<BroadcastType>(&slot - Slots)) != types.end();
}
} // namespace

void App_Broadcast::Broadcast(BroadcastType type)
{
    const int value = static_cast<int>(type);
    if (value >= 0 && value < std::ssize(Slots))
        Slots[value].event->Raise();
    else
        log::Info("Broadcaster : cant find event for {}", value);
}

Event<>& App_Broadcast::EventOf(BroadcastType type)
{
    // There is no range check as in Broadcast: the value must be one of the enumerators.
    return *Slots[static_cast<std::size_t>(type)].event;
}

Event<>& App_Broadcast::GetBroadcastEvent(std::string_view name)
{
    if (const Slot* alias = std::ranges::find(Aliases, name, &Slot::name); alias != std::end(Aliases))
        return *alias->event;
    const Slot* slot = std::ranges::find(Slots, name, &Slot::name);
    return slot != std::end(Slots) && !IsAmong(*slot, NotFoundByName) ? *slot->event : OnTutoAutoAction;
}

void App_Broadcast::CleanAllActions()
{
    for (const Slot& slot : Slots)
        if (!IsAmong(slot, KeptAtSignOut))
            slot.event->Clear();
}
} // namespace tov

#pragma once

#include "game/player/hud/ResourceChange.h"
#include "game/services/Singleton.h"

#include <deque>

namespace tov
{
class Canvas;
class UIRessourceCounter;

// The counters at the top of the screen. They play the changes posted to them one at a time, when nothing hides them.
// Posting a change stores nothing: write the total first, or let Wallet.h do both.
class CurrencyHolderCanvas : public Singleton<CurrencyHolderCanvas>
{
public:
    // Changes that play together.
    struct PendingResourceChanges
    {
        void Add(ResourceChange change);

        // Each kind once, in the order of posting.
        std::vector<GainType> TypesToChange;
        int SeedChange = 0;
        int TicketChange = 0;
        int XPAdded = 0;
        Ref<Object> SourceOfGain;
    };

    static ResourceChange CreateResourceChange(GainType type, int amount) { return {type, amount}; }
    static int GetPendingAmountChangeByType(GainType type, const PendingResourceChanges& pending);

    // These two queue, and drop what is posted in the arena. A gain flies from its source, or from the screen's centre.
    void AddResourceChangeAsync(ResourceChange change, Ref<Object> sourceOfGain = {});
    void AddResourceChangesAsync(const std::vector<ResourceChange>& changes, Ref<Object> sourceOfGain = {});
    // These two show the counters concerned and play at once, for pages over the arena or the hub.
    void AddResourceChangeInstantaneous(ResourceChange change, bool putInUIFront, Ref<Object> sourceOfGain = {});
    void AddResourceChangesInstantaneaous(const std::vector<ResourceChange>& changes, bool putInUIFront,
                                          Ref<Object> sourceOfGain = {});

    void ToggleCountersAsync(bool active);
    void ToggleCountersInstant(bool active);
    void Show() { ToggleCountersAsync(true); }
    void Hide() { ToggleCountersAsync(false); }

    void SetDisplayOrder(bool inFront);
    // Fades the counters out, changes their order, and fades them in.
    void UpdateCountersDisplayOrder(bool putInFront, std::function<void()> onComplete = {});
    void FadeAllCounters(bool fadeIn, std::function<void()> callback = {});

    Ref<UIRessourceCounter> GetCounter(GainType type) const;
    bool IsOneCounterBusy() const;
    bool IsOneXpCounterBusy() const;
    bool IsQueued(GainType type) const;
    bool IsXpQueue() const { return IsQueued(GainType::XP); }
    bool IsCounterXpBusyOrIsParticulesQueued() const { return IsOneXpCounterBusy() || IsXpQueue(); }

    Event<> OnXpScheduled;

    std::vector<Ref<UIRessourceCounter>> _allCounters;
    int _frontDisplaySortingOrder = 0;
    Ref<Canvas> _canvas;

private:
    void OnStart() override;
    void Initialize();
    void UnSubscribe();

    void Enqueue(PendingResourceChanges pending);
    bool MayStartNext() const;
    void StartNextParticule();
    Routine PlayQueue();
    void DoSequence(const PendingResourceChanges& pending);
    Routine PlayAtOnce(ResourceChange change, Ref<Object> source, bool stepsBackAfterwards);
    Routine StepBackWhenIdle();
    Routine ShowWhenIdle();
    void SwitchCanvas(bool active);

    std::deque<PendingResourceChanges> _waitingPendingResourceChange;
    int _initialSortingOrder = 0;
    RoutineHandle _queuePlayer;
    RoutineHandle _delayedShow;
};

CurrencyHolderCanvas& AddCounters(Object& root);
} // namespace tov

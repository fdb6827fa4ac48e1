/*
 * Decides when the counters play their changes, in which layer, and when they are visible. Queued
 * changes go through Enqueue to the PlayQueue routine, which polls until nothing is in the way and
 * hands the oldest entry to DoSequence; instantaneous ones skip the queue and go to PlayAtOnce.
 * Both ways end in the counter's HandleChanged. Showing and hiding go through SwitchCanvas, and a
 * show asked for while a counter is busy waits in _delayedShow.
 */
#include "game/player/hud/CurrencyHolderCanvas.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/Scenes.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/kit/UIBlurPanel.h"
#include "game/player/effects/FadeAlpha.h"
#include "game/player/hud/UIRessourceCounter.h"
#include "game/player/rewards/RewardScreenManager.h"

namespace tov
{
namespace
{
using Pending = CurrencyHolderCanvas::PendingResourceChanges;

bool IsInArena()
{
    return AppManager::GetActiveScene() == scenes::Arena;
}

bool Includes(const Pending& pending, GainType type)
{
    return std::ranges::count(pending.TypesToChange, type) > 0;
}

Pending Merge(const std::vector<ResourceChange>& changes, Ref<Object> source)
{
    Pending pending{.TypesToChange = {}, .SourceOfGain = source};
    // Zero changes are dropped and the rest summed by kind: +5 seeds, +3 seeds and -2 tickets
    // become SEED 8 and TICKET -2. Changes that cancel out keep their kind, with a sum of 0.
    for (const ResourceChange& change : changes)
        if (change.ChangeAmount != 0)
            pending.Add(change);
    return pending;
}

FadeAlpha& FadeOf(Ref<UIRessourceCounter> counter)
{
    return counter->GetObject().Require<FadeAlpha>();
}
} // namespace

void Pending::Add(ResourceChange change)
{
    if (!Includes(*this, change.GainType))
        TypesToChange.push_back(change.GainType);
    // LEVEL is listed above but has no sum, so GetPendingAmountChangeByType returns 0 for it.
    if (change.GainType == GainType::SEED)
        SeedChange += change.ChangeAmount;
    else if (change.GainType == GainType::TICKET)
        TicketChange += change.ChangeAmount;
    else if (change.GainType == GainType::XP)
        XPAdded += change.ChangeAmount;
    else if (change.GainType != GainType::LEVEL)
        log::Error("ERROR ON RESOURCE CHANGE");
}

int CurrencyHolderCanvas::GetPendingAmountChangeByType(GainType type, const Pending& pending)
{
    switch (type)
    {
    case GainType::SEED: return pending.SeedChange;
    case GainType::TICKET: return pending.TicketChange;
    case GainType::XP: return pending.XPAdded;
    default: return 0;
    }
}

void CurrencyHolderCanvas::OnStart()
{
    // Read before anything moves the canvas to the front, as SetDisplayOrder(false) goes back to
    // this value.
    _initialSortingOrder = _canvas->_order;
    if (AppManager::Instance() && AppManager::Instance()->InitDone())
        Initialize();
    else
        AppManager::OnInitDone.Add(*this, &CurrencyHolderCanvas::Initialize);
}

void CurrencyHolderCanvas::Initialize()
{
    AppManager::OnInitDone.Remove(*this);
    // The island scene may be ready before this runs, and its event already past. The subscription
    // below serves later ones.
    if (IslandBuilder_SceneManager::Exists() && IslandBuilder_SceneManager::Instance()->IsInitialized())
        Show();
    IslandBuilder_SceneManager::OnInitDone.Add(*this, &CurrencyHolderCanvas::Show);
    AppManager::Instance()->AuthManager()->OnInstantBeforeSignOut.Add(*this, &CurrencyHolderCanvas::UnSubscribe);
    BuildMode_Manager::OnBuildModeOn.Add(*this, &CurrencyHolderCanvas::Hide);
    BuildMode_Manager::OnBuildModeOff.Add(*this, &CurrencyHolderCanvas::Show);
}

void CurrencyHolderCanvas::UnSubscribe()
{
    // Undoes the subscriptions made in Initialize; one added there needs its Remove here.
    BuildMode_Manager::OnBuildModeOn.Remove(*this);
    BuildMode_Manager::OnBuildModeOff.Remove(*this);
    IslandBuilder_SceneManager::OnInitDone.Remove(*this);
    AppManager::Instance()->AuthManager()->OnInstantBeforeSignOut.Remove(*this);
}

void CurrencyHolderCanvas::AddResourceChangeAsync(ResourceChange change, Ref<Object> sourceOfGain)
{
    Pending pending{.TypesToChange = {}, .SourceOfGain = sourceOfGain};
    pending.Add(change);
    Enqueue(std::move(pending));
}

void CurrencyHolderCanvas::AddResourceChangesAsync(const std::vector<ResourceChange>& changes, Ref<Object> sourceOfGain)
{
    Enqueue(Merge(changes, sourceOfGain));
}

void CurrencyHolderCanvas::Enqueue(Pending pending)
{
    if (IsInArena())
        return;
    // Raised for every kind of change, not only XP, and before the entry is in the queue.
    OnXpScheduled.Raise();
    // Pushed before the routine starts, because StartNextParticule takes the front of the queue
    // without testing for an empty one.
    _waitingPendingResourceChange.push_back(std::move(pending));
    if (!_queuePlayer)
        _queuePlayer = Start(PlayQueue());
}

Routine CurrencyHolderCanvas::PlayQueue()
{
    StartNextParticule();
    while (!_waitingPendingResourceChange.empty())
    {
        // A try that may not start leaves the queue as it is, so entries posted before a loading
        // screen or the arena wait there instead of being lost.
        co_await Seconds(0.05);
        StartNextParticule();
    }
}

bool CurrencyHolderCanvas::MayStartNext() const
{
    return !IsOneCounterBusy() && !RewardScreenManager::Instance()->IsBusy() && !IsInArena() &&
           !App_Loading::IsLoading();
}

void CurrencyHolderCanvas::StartNextParticule()
{
    if (!MayStartNext())
        return;
    const Pending oldest = std::move(_waitingPendingResourceChange.front());
    _waitingPendingResourceChange.pop_front();
    DoSequence(oldest);
}

void CurrencyHolderCanvas::DoSequence(const Pending& pending)
{
    // The kinds of one entry start together, and a kind without a counter is passed over.
    for (const GainType type : pending.TypesToChange)
        if (const Ref<UIRessourceCounter> counter = GetCounter(type))
            counter->HandleChanged(GetPendingAmountChangeByType(type, pending), pending.SourceOfGain);
    // While a blur panel is in use the counters move to the front order, and go back once all of
    // them are idle.
    if (UIBlurPanel::InUse())
        UpdateCountersDisplayOrder(true, [this] { Start(StepBackWhenIdle()); });
}

Routine CurrencyHolderCanvas::StepBackWhenIdle()
{
    co_await Until([this] { return !IsOneCounterBusy(); });
    UpdateCountersDisplayOrder(false);
}

void CurrencyHolderCanvas::AddResourceChangeInstantaneous(ResourceChange change, bool putInUIFront,
                                                          Ref<Object> sourceOfGain)
{
    _canvas->SetEnabled(true);
    SetDisplayOrder(putInUIFront);
    OnXpScheduled.Raise();
    Start(PlayAtOnce(change, sourceOfGain, false));
}

void CurrencyHolderCanvas::AddResourceChangesInstantaneaous(const std::vector<ResourceChange>& changes,
                                                            bool putInUIFront, Ref<Object> sourceOfGain)
{
    _canvas->SetEnabled(true);
    SetDisplayOrder(putInUIFront);
    const Pending sums = Merge(changes, sourceOfGain);
    // Summed first, so that XP changes of 10 and 15 play once as 25 instead of animating the same
    // counter twice.
    for (const GainType type : sums.TypesToChange)
        Start(PlayAtOnce({type, GetPendingAmountChangeByType(type, sums)}, sourceOfGain, true));
}

Routine CurrencyHolderCanvas::PlayAtOnce(ResourceChange change, Ref<Object> source, bool stepsBackAfterwards)
{
    const Ref<UIRessourceCounter> counter = GetCounter(change.GainType);
    if (!counter)
        co_return;
    FadeOf(counter).FadeInstant(true);
    co_await tween::Scale(counter->GetObject(), 1, 0.35f).From(0).SetEase(Ease::InSine);
    counter->HandleChanged(change.ChangeAmount, source);
    // A single change leaves the canvas in the order its caller asked for.
    if (!stepsBackAfterwards)
        co_return;
    // Each kind of the list steps back as soon as its own counter is done.
    co_await Until([counter] { return !counter || !counter->IsBusy(); });
    UpdateCountersDisplayOrder(false);
}

void CurrencyHolderCanvas::SwitchCanvas(bool active)
{
    // A newer call overrules a show that is still waiting. The scales are reset below because
    // PlayAtOnce animates them up from 0.
    _delayedShow.Stop();
    _canvas->SetEnabled(active);
    for (const Ref<UIRessourceCounter>& counter : _allCounters)
        counter->GetObject().SetScale(1);
    if (!active)
        SetDisplayOrder(false);
}

void CurrencyHolderCanvas::ToggleCountersAsync(bool active)
{
    SwitchCanvas(active);
    // While a counter plays nothing is faded: a show waits for it, and a hide has already been
    // done by disabling the canvas.
    if (IsOneCounterBusy())
    {
        if (active)
            _delayedShow = Start(ShowWhenIdle());
        return;
    }
    FadeAllCounters(active);
    if (active)
        for (const Ref<UIRessourceCounter>& counter : _allCounters)
            counter->Init();
}

Routine CurrencyHolderCanvas::ShowWhenIdle()
{
    co_await Until([this] { return !IsOneCounterBusy(); });
    co_await Seconds(0.5);
    // Let go before Show(), because SwitchCanvas stops whatever this handle holds, which would be
    // this very routine. If a counter has become busy again, Show() starts a new wait.
    _delayedShow = {};
    Show();
}

void CurrencyHolderCanvas::ToggleCountersInstant(bool active)
{
    SwitchCanvas(active);
    for (const Ref<UIRessourceCounter>& counter : _allCounters)
    {
        FadeOf(counter).FadeInstant(active);
        if (active)
            counter->Init();
    }
}

void CurrencyHolderCanvas::SetDisplayOrder(bool inFront)
{
    _canvas->_order = inFront ? _frontDisplaySortingOrder : _initialSortingOrder;
}

void CurrencyHolderCanvas::UpdateCountersDisplayOrder(bool putInFront, std::function<void()> onComplete)
{
    // The order changes while the counters are faded out, so the jump between layers is not seen.
    FadeAllCounters(false, Bind<>(*this, [this, putInFront, onComplete = std::move(onComplete)] {
                        SetDisplayOrder(putInFront);
                        FadeAllCounters(true, onComplete);
                    }));
}

void CurrencyHolderCanvas::FadeAllCounters(bool fadeIn, std::function<void()> callback)
{
    // Only the last counter carries the callback, so it is not repeated for each one. With no
    // counters it does not run at all.
    for (const Ref<UIRessourceCounter>& counter : _allCounters)
        FadeOf(counter).Fade(fadeIn, counter == _allCounters.back() ? callback : nullptr);
}

Ref<UIRessourceCounter> CurrencyHolderCanvas::GetCounter(GainType type) const
{
    // Gives the first match or an empty Ref, which callers must test.
    for (const Ref<UIRessourceCounter>& counter : _allCounters)
        if (counter->GainType() == type)
            return counter;
    return {};
}

bool CurrencyHolderCanvas::IsOneCounterBusy() const
{
    return std::ranges::any_of(_allCounters, [](Ref<UIRessourceCounter> counter) { return counter->IsBusy(); });
}

bool CurrencyHolderCanvas::IsOneXpCounterBusy() const
{
    const Ref<UIRessourceCounter> counter = GetCounter(GainType::XP);
    return counter && counter->IsBusy();
}

bool CurrencyHolderCanvas::IsQueued(GainType type) const
{
    // Looks at waiting entries only; one that has started has left the queue and is covered by the
    // busy tests above.
    return std::ranges::any_of(_waitingPendingResourceChange,
                               [type](const Pending& pending) { return Includes(pending, type); });
}
} // namespace tov

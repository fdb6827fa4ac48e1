/*
 * Runs the hub's selection screen: it builds the game cards, credits and shows earned rewards, and
 * handles opening and closing. The cards are made once the island is initialized; later openings
 * only refresh them. Show and OnGameDataStored share one path for rewards, which claims them,
 * takes the stored amounts, resets them and starts the seed and flag routines. Close depends on
 * the scene, because in the arena the news of the closing has to wait for the island.
 */
#include "game/hub/selection/VezivuvSelectGamePopUp.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/arena/minigame/MiniGame_SlideTutorial.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/selection/VezivuvMetaButton.h"
#include "game/hub/selection/VezivuvSelectGame.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/hud/UIRessourceCounter.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
namespace
{
constexpr int FirstJourneyLevel = 4;

bool IsInArena()
{
    return AppManager::GetActiveScene() == scenes::Arena;
}
} // namespace

void VezivuvSelectGamePopUp::OnStart()
{
    IslandBuilder_SceneManager::OnInitDone.Add(*this, &VezivuvSelectGamePopUp::OnIslandInitialized);
    VezivuvManager::Instance()->OnGameDataStored.Add(*this, &VezivuvSelectGamePopUp::OnGameDataStored);
}

// A match that was left quickly stores its rewards once the hub is open: they are credited and shown then, rather
// than at the next opening, which may never come.
void VezivuvSelectGamePopUp::OnGameDataStored()
{
    // While the screen is hidden, the rewards stay stored until Show claims them.
    if (!IsDisplayed())
        return;
    VezivuvManager::Instance()->ClaimStoredRewards();
    ShowStoredRewards();
}

Task<> VezivuvSelectGamePopUp::OnIslandInitialized()
{
    // Unsubscribing at once makes this a single run, so a later initialization does not rebuild
    // the list.
    IslandBuilder_SceneManager::OnInitDone.Remove(*this);
    co_await EndOfFrame();
    PopulateGameList();
}

void VezivuvSelectGamePopUp::PopulateGameList()
{
    _scrollRect->Content().DestroyChildren();
    _gamesSelections.clear();
    for (const VezivuvGameInfos& game : VezivuvManager::Instance()->GameInfos())
    {
        auto& card = Instantiate<VezivuvSelectGame>(VezivuvSelectGame::Build, _scrollRect->Content());
        // No unlock can play here: the card is on its first set-up and is not allowed one either.
        card.Initialize(game, this, false);
        // The tutorial knows the first four cards by their place in the list.
        if (_gamesSelections.size() < 4)
            card.GetObject().Add<App_IdentifiedObject>(
                "selectGame" + std::string(1, static_cast<char>('A' + _gamesSelections.size())));
        _gamesSelections.push_back(card);
    }
    _scrollRect->ScrollToTop();
}

void VezivuvSelectGamePopUp::Show(bool skipAnimation)
{
    VezivuvManager& hub = *VezivuvManager::Instance();
    // Claiming comes before ShowStoredRewards, which resets the stored amounts.
    hub.ClaimStoredRewards();
    hub.FetchAllPendingRewards();
    _journeyMetaButton->GetObject().SetActive(PlayerLevel() >= FirstJourneyLevel);
    ShowStoredRewards();
    RefreshContent();
    UICustomPopup::Show(skipAnimation);
}

void VezivuvSelectGamePopUp::ShowStoredRewards()
{
    VezivuvManager& hub = *VezivuvManager::Instance();
    // Works on a copy, which outlives the reset on the next line. Resetting before the routines
    // start keeps a second call from showing the same rewards again.
    VezivuvManager::Rewards rewards = hub.StoredRewards();
    hub.ResetStoredRewards();

    // A kind that was not earned has no entry, and the lookup then yields 0.
    const int seeds = rewards[VezivuvRewardType::Seeds];
    const bool showsSeeds = seeds > 0 && CurrencyHolderCanvas::Exists();
    if (showsSeeds)
        Start(ShowSeeds(seeds));
    if (const int flags = rewards[VezivuvRewardType::Flags]; flags > 0)
        Start(ThrowFlags(flags, showsSeeds));
}

Routine VezivuvSelectGamePopUp::ShowSeeds(int seeds)
{
    const Ref<CurrencyHolderCanvas> counters = CurrencyHolderCanvas::Instance();
    counters->ToggleCountersInstant(false);
    counters->AddResourceChangeInstantaneous({GainType::SEED, seeds}, true);
    co_await Seconds(1);
    // The second's wait gives the counter time to become busy; checked at once, it might still
    // look idle.
    co_await Until([counters] { return !counters->GetCounter(GainType::SEED)->IsBusy(); });

    counters->ToggleCountersInstant(false);
    // Nothing else would bring them back on the island.
    if (!IsInArena() && !VezivuvManager::Instance()->IsLaunching())
        counters->Show();
}

Routine VezivuvSelectGamePopUp::ThrowFlags(int flags, bool afterSeeds)
{
    // Takes the flags off the badge before they fly: with 5 on it and 3 to throw, it drops to 2 at
    // once.
    _journeyMetaButton->IncrementCountNotificationText(-flags);
    co_await Seconds(afterSeeds ? 3 : 0.5);
    if (afterSeeds)
        co_await Until([] { return !CurrencyHolderCanvas::Instance()->IsOneCounterBusy(); });
    // The button may have gone during the waits, and the flags with it.
    if (!_journeyMetaButton->IsLive())
        co_return;
    // One particle per burst, repeated once for each flag at 0.07 s intervals, so 10 flags leave
    // within about 0.7 s.
    _flagDispenser->_settings.bursts = {{.count = 1, .time = 0, .repeats = flags, .interval = 0.07f}};
    _flagDispenser->Play();
}

Task<> VezivuvSelectGamePopUp::RefreshContent()
{
    // One card at most plays its unlock, but those after it need their buttons set up again too.
    bool mayUnlock = true;
    // Goes through a copy of the list, as PopulateGameList may clear the original while a card is
    // awaited. Awaiting the cards in turn settles who may unlock: if two are due, the first plays
    // and the second stays due for a later refresh.
    for (const Ref<VezivuvSelectGame> card : std::vector(_gamesSelections))
        if (co_await card->RefreshContent(mayUnlock))
            mayUnlock = false;
}

void VezivuvSelectGamePopUp::RequestContentRefreshDelayed(float delay)
{
    After(delay, [this] {
        // Checked when the delay ends, not when the refresh is requested, since the screen may
        // have closed in between.
        if (IsDisplayed())
            RefreshContent();
    });
}

void VezivuvSelectGamePopUp::OpenAnimationDone()
{
    App_Broadcast::Broadcast(BroadcastType::onVezivuvOpened);
    UICustomPopup::OpenAnimationDone();
}

void VezivuvSelectGamePopUp::Hide(bool skipAnimation)
{
    OnSelectGameClosed.Raise();
    UICustomPopup::Hide(skipAnimation);
}

void VezivuvSelectGamePopUp::Close()
{
    if (IsInArena())
    {
        // A tutorial flow that the closing ends or starts speaks on the island, not in the arena that is going.
        AppManager& app = *AppManager::Instance();
        // The handler needs its own subscription to remove itself, but Add returns it only after
        // the handler is made; the shared pointer bridges that. Listening through the app lets the
        // handler outlast this pop-up, and doing so before the scene change means the event can't
        // be missed.
        auto subscription = std::make_shared<Subscription>();
        *subscription = IslandBuilder_SceneManager::OnInitDone.Add(app, [subscription] {
            IslandBuilder_SceneManager::OnInitDone.Remove(*subscription);
            App_Broadcast::Broadcast(BroadcastType::onVezivuvClosed);
        });
        app.ChangeScene(scenes::Island);
        if (CurrencyHolderCanvas::Exists())
            CurrencyHolderCanvas::Instance()->ToggleCountersInstant(false);
    }
    else
        App_Broadcast::Broadcast(BroadcastType::onVezivuvClosed);
    UICustomPopup::Close();
}

void VezivuvSelectGamePopUp::OpenTutorial(const std::string& gameID, bool multiplayerAvailable)
{
    // One tutorial at a time: further presses do nothing while one is set.
    if (_currentTutorial)
        return;
    _currentTutorial = Instantiate(BuildSlideTutorial, _canvas->GetObject(), "SlideTutorial");
    _currentTutorial->Require<MiniGame_SlideTutorial>().Initialize(gameID, multiplayerAvailable);
    App_Broadcast::Broadcast(BroadcastType::onTutoClicked);
}
} // namespace tov

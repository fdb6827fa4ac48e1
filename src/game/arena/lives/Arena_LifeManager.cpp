/*
 * Keeps a count of lives in the device's preferences and refills it for tickets or a watched
 * video. Both refills end in UpdateLife, which clamps the count, opens the popup at zero, saves
 * and then raises the event that displays listen to. Initialize loads the saved count and adds
 * zero, so that the same steps run at the start.
 */
#include "game/arena/lives/Arena_LifeManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/ads/AdsManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Tolerate.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
constexpr int LivesPerPurchase = 3;

void LogRefill(const std::string& event)
{
    // The item is logged as empty when no matchmaker exists to name the game.
    LogAnalytics(event,
                 {{"item_id", Arena_MatchMaker::Exists() ? Arena_MatchMaker::Instance()->RequestedGameId() : ""}});
}
} // namespace

// Static and read from the preferences, so the matchmaker can check the stock without an instance
// of the manager.
int Arena_LifeManager::StoredLives()
{
    return platform::Prefs().GetInt(StockKey);
}

Task<> Arena_LifeManager::Initialize()
{
    _currentLifeCount = StoredLives();
    UpdateLife(0);
    co_return;
}

void Arena_LifeManager::UpdateLife(int lifeToAdd)
{
    // A refill cannot overfill: with 2 left and a maximum of 3, adding 3 gives 3.
    _currentLifeCount = std::clamp(_currentLifeCount + lifeToAdd, 0, _maxLifeCount);
    if (_currentLifeCount == 0)
    {
        UpdateReloadDisplay();
        _reloadLifePopup->SetActive(true);
    }
    // Saved before the event, so a listener that reads the stored count finds the new one.
    platform::Prefs().SetInt(StockKey, _currentLifeCount);
    LifeUpdated.Raise(_currentLifeCount);
}

void Arena_LifeManager::UpdateReloadDisplay()
{
    const int tickets = PlayerManager::Instance()->Tickets();
    _fullLifePriceText->SetText(std::to_string(_lifeCost));
    _starsNumber->SetText(std::to_string(tickets));
    _reloadLifeButton->SetInteractable(tickets >= _lifeCost);
}

Task<> Arena_LifeManager::BuyLife()
{
    // The balance is checked again here, whatever the button showed. With 5 tickets and a cost of
    // 2, the 3 that remain are written as a total and not as a difference.
    const int ticketsLeft = PlayerManager::Instance()->Tickets() - _lifeCost;
    if (ticketsLeft < 0)
    {
        ShowFeedback(SHORTONSTAR_TEXT);
        co_return;
    }
    // A second tap during the write must not pay again.
    _reloadLifeButton->SetInteractable(false);
    // Taken from the local balance before the wait, so other code sees the lower count during the
    // write.
    PlayerManager::Instance()->SetTickets(ticketsLeft);
    co_await Tolerate(CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, "/stars", {{"count", ticketsLeft}}));
    UpdateLife(LivesPerPurchase);
    ShowFeedback(REFILLED_TEXT);
    // The button stays off until UpdateReloadDisplay sets it from the balance again.
    _reloadLifePopup->SetActive(false);
    LogRefill("ArenaBuyLifes");
}

void Arena_LifeManager::ReloadLife(int amount)
{
    // The video's callback tells just whether it was watched, so the amount waits in a field.
    _lifeToReload = amount;
    ShowRewardedVideo(*this, &Arena_LifeManager::AdsCallback);
    LogRefill("ArenaAdsWatchedForLife");
}

void Arena_LifeManager::AdsCallback(bool isWatched)
{
    if (!isWatched)
        return;
    // Closed first, because UpdateLife opens the popup itself if the count is still zero.
    _reloadLifePopup->SetActive(false);
    UpdateLife(_lifeToReload);
}

void Arena_LifeManager::ShowFeedback(const std::string& textId)
{
    SetTranslatedText(*_notEnoughStars, textId);
    _notEnoughStars->GetObject().Parent()->SetActive(true);
}

void Arena_LifeDisplay::OnEnable()
{
    // A disabled display hears no changes; Display brings it up to date from the manager.
    ListenWhileEnabled(Arena_LifeManager::Instance()->LifeUpdated, &Arena_LifeDisplay::UpdateDisplay);
}

void Arena_LifeDisplay::Display()
{
    UpdateDisplay(Arena_LifeManager::Instance()->CurrentLife());
}

void Arena_LifeDisplay::UpdateDisplay(int lifeAmount)
{
    const Arena_LifeManager& stock = *Arena_LifeManager::Instance();
    // Icons are made on the first update and reused afterwards; more are added if the maximum has
    // grown.
    while (std::ssize(_lifeImageList) < stock.MaxLifeCount())
        _lifeImageList.push_back(Instantiate<Image>(_lifeObjectTemplate, *_lifeHolder, "Life"));
    // With 2 of 3 lives, icons 0 and 1 get the enabled sprite and icon 2 the disabled one.
    for (int life = 0; life < stock.MaxLifeCount(); ++life)
        _lifeImageList[life]->SetSprite(life < lifeAmount ? _enabledLifeSprite : _disabledLifeSprite);
    _lifeNumberText->SetText(std::to_string(lifeAmount));
    // Zero takes the same caption as one.
    SetTranslatedText(*_lifeText, stock.CurrentLife() > 1 ? "p_arena_life_multiple" : "p_arena_life_one");
}
} // namespace tov

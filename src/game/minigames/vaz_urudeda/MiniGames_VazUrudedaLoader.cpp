/*
 * Carries the match's decisions into the flying game and the game's events back to the match. On
 * start it sets the mode and the levels, then raises the load event; later the game's events lead
 * to popups, scores, ticket charges or the end of the match. _hasEnded is shared by these paths:
 * the first outcome or StopGame raises it, and from then on further outcomes, scores and charges
 * are dropped.
 */
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaLoader.h"

#include "core/Log.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/App_Loading.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/hub/VezivuvManager.h"
#include "game/player/Wallet.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov::flyer
{
namespace
{
constexpr const char* PurchaseSound = "CoinsPopButton";

// The game has a camera of its own, which follows the bee.
void SetArenaCameraEnabled(bool isEnabled)
{
    // Does nothing when there is no customizer or it has no mini-game camera.
    if (Arena_Customizer::Exists() && Arena_Customizer::Instance()->MiniGameCamera())
        Arena_Customizer::Instance()->MiniGameCamera()->SetEnabled(isEnabled);
}

// Reads the balance again at each opening, since an earlier purchase may have changed it.
template <class Popup>
void ShowTickets(Popup& popup)
{
    popup.playerTickets = wallet::Held(GainType::TICKET);
    popup.playerTicketsNbText->SetText(std::to_string(popup.playerTickets));
}
} // namespace

bool MiniGames_VazUrudedaLoader::CountsPoints() const
{
    return VezivuvManager::Instance()->GameMode() == VezivuvGameMode::Challenge;
}

// The loading screen stays up until levelInitializedEvent. The hold keeps a tap from starting the
// flight before GameResumed lets go of it.
void MiniGames_VazUrudedaLoader::OnCreate()
{
    AppManager::Instance()->Loading()->ShowLoading();
    _gameManager->SetHeld(true);
}

void MiniGames_VazUrudedaLoader::OnEnable()
{
    MiniGame::OnEnable();
    SetArenaCameraEnabled(false);

    MiniGames_VazUrudedaManager& game = *_gameManager;
    // These listeners must be in place before OnStart raises the load event, or the loading screen
    // could miss its signal to close.
    ListenWhileEnabled(game.levelInitializedEvent, [] { AppManager::Instance()->Loading()->HideLoading(); });
    ListenWhileEnabled(game.loseGameEvent, &MiniGames_VazUrudedaLoader::OpenLosePopup);
    ListenWhileEnabled(game.winGameEvent, &MiniGames_VazUrudedaLoader::OpenWinPopup);
    ListenWhileEnabled(game.openBonusPopupEvent, &MiniGames_VazUrudedaLoader::OnOpenBonusPopup);
    ListenWhileEnabled(game.buyBonusEvent, &MiniGames_VazUrudedaLoader::OnBuyBonusEvent);
    ListenWhileEnabled(game.openOutOfLivesPopupEvent, &MiniGames_VazUrudedaLoader::OnOpenOutOfLivesPopup);
    ListenWhileEnabled(game.buyContinueEvent, &MiniGames_VazUrudedaLoader::OnBuyContinueEvent);
    ListenWhileEnabled(game.confettisEvent, [] { Arena_FX::Instance()->LaunchConfetti(true, 1, 1); });
    ListenWhileEnabled(game.updateScoreEvent, [this](int amount) {
        if (!_hasEnded)
            RequestScoreUpdate(amount);
    });
    ListenWhileEnabled(GamePaused, [this] { _gameManager->SetHeld(true); });
    ListenWhileEnabled(GameResumed, [this] { _gameManager->SetHeld(false); });
}

void MiniGames_VazUrudedaLoader::OnDisable()
{
    MiniGame::OnDisable();
    SetArenaCameraEnabled(true);
}

// The mode and the levels must be set before the load event, because the manager reads both while
// it handles it. The event is raised even when no level was found: the manager then logs the error
// and still reports itself initialized, so the loading screen goes away.
void MiniGames_VazUrudedaLoader::OnStart()
{
    MiniGame::OnStart();
    const VezivuvManager& hub = *VezivuvManager::Instance();
    if (hub.GameMode() == VezivuvGameMode::Challenge)
    {
        _gameManager->currentMode = GameMode::Challenge;
        _gameManager->levelsToLoad = challengeLevels;
    }
    else if (hub.GameMode() == VezivuvGameMode::Solo)
    {
        _gameManager->currentMode = GameMode::Solo;
        // The hub has its own difficulty type, so the two are matched by name. A name without a
        // counterpart yields no level.
        const auto difficulty = ParseEnum<LevelDifficulties>(EnumName(hub.GameDifficulty()));
        if (const auto level = difficulty ? levels::LoadSolo(*difficulty, hub.GameLevel()) : std::nullopt)
            _gameManager->levelsToLoad.push_back(*level);
    }
    else
        log::Error("Can't find GameMode");
    _gameManager->RaiseLoadLevelEvent();
}

void MiniGames_VazUrudedaLoader::LaunchGame()
{
    MiniGame::LaunchGame();
    // Challenge may take its first tap from here on. In Solo, canStartGame is left as it is.
    if (VezivuvManager::Instance()->GameMode() == VezivuvGameMode::Challenge)
        _gameManager->canStartGame = true;
}

void MiniGames_VazUrudedaLoader::StopGame()
{
    // Raised before the rest, so that whatever arrives while the match is stopping is already
    // ignored.
    _hasEnded = true;
    _gameManager->Close();
    MiniGame::StopGame();
}

void MiniGames_VazUrudedaLoader::OpenLosePopup()
{
    // exchange returns the old value, so only the first call gets past this line, whether the
    // earlier outcome was a loss or a win.
    if (std::exchange(_hasEnded, true))
        return;

    const MiniGames_VazUrudedaLevelAsset& level = _gameManager->Level();
    // An objective of 0 counts as met. With a goal of 5 and a best streak of 4, the "No" entry is
    // the one switched on.
    const bool hasStreak = _gameManager->maxBuzzingDuringGame >= level.objectiveMaxBuzz;
    const bool hasTotal = _gameManager->allBuzzingDuringGame >= level.objectiveTotalBuzz;
    VezivuvManager& hub = *VezivuvManager::Instance();
    hub.PrepareEndGameFailedContent(_losePopup, {{"textLevel", Translate("p_flyer_level", hub.GameLevel())},
                                                 {"objMaxBuzzNb", level.objectiveMaxBuzz},
                                                 {"objMaxBuzzYes", hasStreak},
                                                 {"objMaxBuzzNo", !hasStreak},
                                                 {"objTotalBuzzNb", level.objectiveTotalBuzz},
                                                 {"objTotalBuzzYes", hasTotal},
                                                 {"objTotalBuzzNo", !hasTotal}});
    EndGameWithFailure();
}

void MiniGames_VazUrudedaLoader::OpenWinPopup()
{
    if (!std::exchange(_hasEnded, true))
        EndGameWithSuccess();
}

void MiniGames_VazUrudedaLoader::OnOpenBonusPopup()
{
    MiniGames_VazUrudedaBonusUI& popup = *_gameManager->bonusUI;
    ShowTickets(popup);
    // A type without a price shows 0 here, but OnBuyBonusEvent refuses to sell it.
    popup.priceText->SetText(std::to_string(PriceOf(popup.currentType).value_or(0)));
}

void MiniGames_VazUrudedaLoader::OnOpenOutOfLivesPopup()
{
    MiniGames_VazUrudedaOutOfLivesPopup& popup = *_gameManager->outOfLivesPopup;
    ShowTickets(popup);
    popup.priceText->SetText(std::to_string(_buyContinueCost));
    // A retry bonus makes the continue free, so the ticket icon is hidden.
    popup.buyButtonTicketIcon->SetActive(!_gameManager->retryBonus);
}

std::optional<int> MiniGames_VazUrudedaLoader::PriceOf(BonusType type) const
{
    switch (type)
    {
    case BonusType::Shield: return _bonusShieldTicketCost;
    case BonusType::Buzzing: return _bonusBuzzingTicketCost;
    case BonusType::Retry: return _bonusRetryTicketCost;
    default: return std::nullopt;
    }
}

// The bonus is granted only after the payment has gone through, so a failed or refused charge
// gives nothing.
Task<> MiniGames_VazUrudedaLoader::OnBuyBonusEvent(BonusType type)
{
    const std::optional<int> price = PriceOf(type);
    if (!price)
        log::Error("ERROR BONUSTYPE");
    else if (co_await Charge(*price, _gameManager->bonusUI->closeBtn))
    {
        PlaySound(PurchaseSound);
        _gameManager->bonusUI->BuyBonus();
    }
}

Task<> MiniGames_VazUrudedaLoader::OnBuyContinueEvent()
{
    // With a retry bonus the condition stops before Charge, so no tickets are taken and no button
    // is locked.
    if (!_gameManager->retryBonus && !co_await Charge(_buyContinueCost, _gameManager->outOfLivesPopup->quitBtn))
        co_return;
    PlaySound(PurchaseSound);
    _gameManager->ContinueGame(1);
}

Task<bool> MiniGames_VazUrudedaLoader::Charge(int price, Ref<Button> wayOut)
{
    // A balance equal to the price is enough. _isCharging turns away a second tap while the first
    // payment is still under way.
    if (_hasEnded || _isCharging || wallet::Held(GainType::TICKET) < price)
        co_return false;

    _isCharging = true;
    wayOut->SetInteractable(false);
    // Settled hands back a failure as a value, so the lines below run in either case. Otherwise
    // _isCharging would stay up and block every later purchase.
    const Outcome<> paid = co_await wallet::Store(GainType::TICKET, -price).Settled();
    _isCharging = false;
    // The popup may be gone after the wait, so the button is tested again before use.
    if (wayOut)
        wayOut->SetInteractable(true);
    if (!paid)
        log::Error("The tickets could not be charged: {}", paid.Error());
    // The match can end during the wait, and then no bonus or continue may be applied to it.
    co_return paid && !_hasEnded;
}
} // namespace tov::flyer

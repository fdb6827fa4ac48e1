#pragma once

#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
// Ties the flying game to the match: it picks the levels, reports scores and the outcome, and charges the tickets.
class MiniGames_VazUrudedaLoader : public MiniGame
{
public:
    Template _losePopup;
    Ref<MiniGames_VazUrudedaManager> _gameManager;
    int _buyContinueCost = 1;
    int _bonusShieldTicketCost = 1;
    int _bonusBuzzingTicketCost = 1;
    int _bonusRetryTicketCost = 1;
    std::vector<MiniGames_VazUrudedaLevelAsset> challengeLevels;

    // Only Challenge reports the hoops' points.
    bool CountsPoints() const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void LaunchGame() override;
    void StopGame() override;

    void OpenLosePopup();
    void OpenWinPopup();
    void OnOpenBonusPopup();
    void OnOpenOutOfLivesPopup();
    Task<> OnBuyBonusEvent(BonusType type);
    Task<> OnBuyContinueEvent();
    std::optional<int> PriceOf(BonusType type) const;
    // True once the tickets are paid. Meanwhile the button that would leave the popup is locked.
    Task<bool> Charge(int price, Ref<Button> wayOut);

    bool _hasEnded = false;
    bool _isCharging = false;
};
} // namespace tov::flyer

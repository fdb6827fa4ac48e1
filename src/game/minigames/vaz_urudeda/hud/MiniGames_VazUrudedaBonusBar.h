#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaConstants.h"

#include <map>

namespace tov::flyer
{
class MiniGames_VazUrudedaManager;

// The three bonus buttons of a Solo level.
class MiniGames_VazUrudedaBonusBar : public Component
{
public:
    // A button shows either its stock, or that there is none.
    struct Slot
    {
        Ref<Object> buy;
        Ref<Object> amount;
        Ref<Label> amountTxt;
    };

    void Initialize();
    // Spends one of the stock, or else offers to buy one.
    void Use(BonusType type);
    int& StockOf(BonusType type) const;
    void Slide(bool isIn);

    Ref<MiniGames_VazUrudedaManager> gameManager;
    Ref<Button> bonusRetryButton;
    std::map<BonusType, Slot> slots;
};

// The popup that sells one bonus, which is then used at once.
class MiniGames_VazUrudedaBonusUI : public Component
{
public:
    void Initialize(BonusType type);
    void RaiseBuyBonusEvent();
    // Once it has been paid for.
    void BuyBonus();
    void CloseBonusUI();

    Ref<MiniGames_VazUrudedaManager> gameManager;
    std::map<BonusType, SpritePtr> bonusSprites;
    Ref<Label> playerTicketsNbText;
    Ref<Label> priceText;
    Ref<Label> bonusTitleText;
    Ref<Label> bonusDescriptionText;
    Ref<Image> bonusImage;
    Ref<Button> closeBtn;
    BonusType currentType = BonusType::None;
    int playerTickets = 0;
};

// The choice between paying to fly on and giving up.
class MiniGames_VazUrudedaOutOfLivesPopup : public Component
{
public:
    Ref<Label> playerTicketsNbText;
    Ref<Label> priceText;
    Ref<Object> buyButtonTicketIcon;
    Ref<Button> continueBtn;
    Ref<Button> quitBtn;
    int playerTickets = 0;
};
} // namespace tov::flyer

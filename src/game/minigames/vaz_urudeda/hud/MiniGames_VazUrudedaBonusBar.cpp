/*
 * Spends, sells and shows the bonuses of a level, whose stock lives in the manager. A button press
 * goes to Use, which applies a bonus in stock or opens the popup for one that has run out. The
 * popup raises an event to ask for the purchase; BuyBonus then adds one to the stock and sends it
 * through Use, so bought and owned bonuses take the same path. Initialize of the popup must set
 * the type before either step.
 */
#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaBonusBar.h"

#include "core/Log.h"
#include "engine/animation/Tweens.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
namespace
{
constexpr float SlowDownSeconds = 15;
constexpr float SlideDistance = 300;

struct Offer
{
    BonusType type;
    const char* title;
    const char* description;
};

constexpr Offer Offers[] = {{BonusType::Shield, "Shield", "Protects you from missing a hoop"},
                            {BonusType::Buzzing, "Buzzing", "Gives you an instant buzzing"},
                            {BonusType::Retry, "Slow Down", "Lower the speed of your bee"}};
} // namespace

// Returns a reference to the manager's own counter, so callers change the stock through it. Types
// other than Shield and Buzzing reach the Retry counter, so None must be kept out beforehand.
int& MiniGames_VazUrudedaBonusBar::StockOf(BonusType type) const
{
    if (type == BonusType::Shield)
        return gameManager->bonusShieldNb;
    return type == BonusType::Buzzing ? gameManager->bonusBuzzingNb : gameManager->bonusRetryNb;
}

void MiniGames_VazUrudedaBonusBar::Initialize()
{
    for (const auto& [type, slot] : slots)
    {
        const int stock = StockOf(type);
        slot.buy->SetActive(stock <= 0);
        slot.amount->SetActive(stock > 0);
        slot.amountTxt->SetText(std::to_string(stock));
    }
}

void MiniGames_VazUrudedaBonusBar::Use(BonusType type)
{
    MiniGames_VazUrudedaManager& game = *gameManager;
    if (StockOf(type) <= 0)
    {
        game.OpenBuyBonusPopup(type);
        return;
    }

    --StockOf(type);
    Initialize();
    if (type == BonusType::Shield)
        game.player->StartShield();
    else if (type == BonusType::Retry)
        game.SlowDown(SlowDownSeconds);
    else
    {
        // AddBuzz does not update the best streak, so it is recorded here before the bee checks
        // its level.
        game.AddBuzz(1);
        game.RecordBestStreak();
        game.player->CheckBuzzingLevel();
    }
}

void MiniGames_VazUrudedaBonusBar::Slide(bool isIn)
{
    // Stops a slide in progress, so that two tweens do not pull the bar in opposite directions.
    tween::Kill(GetObject());
    tween::MoveAnchored(GetObject(), Axis::Y, isIn ? 0 : -SlideDistance, 0.5f);
}

void MiniGames_VazUrudedaBonusUI::Initialize(BonusType type)
{
    const auto offer = std::ranges::find(Offers, type, &Offer::type);
    if (offer == std::end(Offers))
    {
        log::Error("Wrong BonusType");
        return;
    }
    currentType = type;
    bonusImage->SetSprite(bonusSprites.at(type));
    bonusTitleText->SetText(offer->title);
    bonusDescriptionText->SetText(offer->description);
}

void MiniGames_VazUrudedaBonusUI::RaiseBuyBonusEvent()
{
    gameManager->buyBonusEvent.Raise(currentType);
}

void MiniGames_VazUrudedaBonusUI::BuyBonus()
{
    MiniGames_VazUrudedaBonusBar& bar = *gameManager->hudBottomBar;
    // Taking the type and clearing it in one step means that a second call finds None and grants
    // nothing.
    if (const BonusType type = std::exchange(currentType, BonusType::None); type != BonusType::None)
    {
        // The stock has to rise first: from 0 it goes to 1 and Use brings it back to 0. Without
        // this, Use would open the popup again.
        ++bar.StockOf(type);
        bar.Use(type);
    }
    else
        log::Error("Wrong BonusType");
    CloseBonusUI();
}

void MiniGames_VazUrudedaBonusUI::CloseBonusUI()
{
    GetObject().SetActive(false);
    gameManager->ResumeGame();
}
} // namespace tov::flyer

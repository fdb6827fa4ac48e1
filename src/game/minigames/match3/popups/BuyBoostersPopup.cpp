/*
 * Offers a pack of one booster for tickets. Build lays out empty labels, SetBooster fills them for
 * the button that opened the popup, and OnBuyButtonPressed charges the price and adds the pack to
 * the stock. SetBooster has to come before a purchase, which reads the booster type from that
 * button.
 */
#include "game/minigames/match3/popups/BuyBoostersPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/minigames/match3/Boosters.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"
#include "game/minigames/match3/hud/BoosterBar.h"
#include "game/player/Wallet.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
void BuyBoostersPopup::Build(Object& object)
{
    auto& popup = object.Add<BuyBoostersPopup>();
    const kit::PopupFrame frame = popup.AddFrame({}, kit::Tone::Violet);
    popup._boosterNameText = frame.title;
    const kit::Box offer = frame.Well("Offer").Height(280).AsRow(30).Aligned(Align::Center);
    popup._boosterImage = offer.Icon("Picture", {}, 230);
    offer.Text("Times", kit::Style::Title, "×").Fit();
    popup._boosterAmountText = offer.Label("Amount", kit::Style::Huge).Fit();
    popup._boosterDescriptionText = frame.Label("Description", kit::Style::Body);
    AddWallet(frame);

    const auto buy = frame.Button("Buy", "dido_dur_aduziv_buy");
    popup._priceText = AddPriceTag(buy);
    popup.OnClick(buy, [&popup] { popup.OnBuyButtonPressed(); });
    popup.OnClick(kit::AddCloseButton(frame), [&popup] { popup.Close(); });
}

void BuyBoostersPopup::SetBooster(BuyBoosterButton& button)
{
    const BoosterType booster = button.boosterType;
    _buyButton = button;
    _boosterImage->SetSprite(boosters::Picture(booster));
    _boosterNameText->SetText(Translate(boosters::TextId(booster)));
    _boosterDescriptionText->SetText(Translate(boosters::TextId(booster) + "_description"));
    // The amount is the size of the pack, not what the player holds.
    _boosterAmountText->SetText(std::to_string(Scene().loader->GameConfig().ingameBoosterAmount.at(booster)));
    _priceText->SetText(std::to_string(Scene().loader->TicketCost(booster)));
}

// What was paid for is stored even if the match has ended by then.
Task<> BuyBoostersPopup::OnBuyButtonPressed()
{
    // Booster, price and amount are copied before the popup closes and the payment suspends, so
    // the sale doesn't depend on asking for them afterwards.
    const BoosterType booster = _buyButton->boosterType;
    const int price = Scene().loader->TicketCost(booster);
    const int amount = Scene().loader->GameConfig().ingameBoosterAmount.at(booster);
    Close();
    // With too few tickets Pay isn't even called, and a payment that fails ends here too: in both
    // cases Close has been called and the stock stays as it was.
    if (wallet::Held(GainType::TICKET) < price || !co_await MiniGame_DidoDurAduzivLoader::Pay(price))
        co_return;
    boosters::AddToStock(booster, amount);
    if (_buyButton)
        _buyButton->UpdateAmount();
}
} // namespace tov::match3

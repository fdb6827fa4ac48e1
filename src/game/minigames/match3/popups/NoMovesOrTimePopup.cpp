/*
 * Offers a player who has run out of moves or time the chance to go on for tickets. Build makes
 * one layout for both cases, and OnOpen fills it according to the limit type of the level. The two
 * buttons end either in Continue or in the lose popup, and both heed _isPaying while a payment
 * runs.
 */
#include "game/minigames/match3/popups/NoMovesOrTimePopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"
#include "game/minigames/match3/board/GameBoard.h"
#include "game/player/Wallet.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
void NoMovesOrTimePopup::Build(Object& object)
{
    auto& popup = object.Add<NoMovesOrTimePopup>();
    const kit::PopupFrame frame = popup.AddFrame({}, kit::Tone::Red);
    // The title stays empty until OnOpen, since the template does not know what limits the level.
    popup._title1Text = frame.title;
    const kit::Box offer = frame.Well("Offer").Height(260).AsRow(30).Aligned(Align::Center);
    popup._picture = offer.Icon("Picture", {}, 200);
    popup._numExtraText = offer.Label("Extra", kit::Style::Huge).Fit();
    popup._title2Text = frame.Label("Question", kit::Style::Body);
    AddWallet(frame);

    const auto play = frame.Button("Continue", "dido_dur_aduziv_continue");
    popup._priceText = AddPriceTag(play);
    popup.OnClick(play, [&popup] { popup.OnPlayButtonPressed(); });
    popup.OnClick(frame.Button("GiveUp", "dido_dur_aduziv_give_up", kit::Tone::Red),
                  [&popup] { popup.OnExitButtonPressed(); });
}

void NoMovesOrTimePopup::OnOpen()
{
    const GameConfiguration& config = Scene().loader->GameConfig();
    const bool isTime = Scene().gameBoard->GetLevel().limitType == LimitType::Time;
    _title1Text->SetText(isTime ? "Out of time!" : Translate("dido_dur_aduziv_out_of_moves"));
    _title2Text->SetText(isTime ? text::Format("Add +{0} extra seconds to continue.", config.numExtraTime)
                                : Translate("dido_dur_aduziv_add_x_moves", config.numExtraMoves));
    _picture->SetSprite(kit::SpriteNamed(isTime ? "ui/clock" : "match3/switch"));
    _numExtraText->SetText(fmt::format("+{}", isTime ? config.numExtraTime : config.numExtraMoves));
    _priceText->SetText(std::to_string(Price()));
}

// The cost goes by limit type, so the tag, the check against the wallet and the payment all ask
// here.
int NoMovesOrTimePopup::Price() const
{
    return Scene().loader->TicketCost(Scene().gameBoard->GetLevel().limitType);
}

Task<> NoMovesOrTimePopup::OnPlayButtonPressed()
{
    // The block on repeated clicks lasts half a second, and a payment may take longer. This flag
    // keeps a second press from paying twice.
    if (_isPaying)
        co_return;
    // Too few tickets lead to the shop. The popup stays open, so the player can come back and
    // press again.
    if (wallet::Held(GainType::TICKET) < Price())
    {
        PlaySound("Button");
        ShopManager::Instance()->RequestShopOpening("stars");
        co_return;
    }
    _isPaying = true;
    const bool hasPaid = co_await MiniGame_DidoDurAduzivLoader::Pay(Price());
    // Cleared before the result is looked at, so that both buttons work again after a failed
    // payment.
    _isPaying = false;
    if (!hasPaid)
        co_return;
    Close();
    Scene().Continue();
}

void NoMovesOrTimePopup::OnExitButtonPressed()
{
    // Giving up has to wait for a running payment, or the level could be lost and continued at
    // once.
    if (_isPaying)
        return;
    Close();
    Scene().OpenLosePopup();
}
} // namespace tov::match3

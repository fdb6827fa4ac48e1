/*
 * Builds the life manager's object with its refill dialog and a separate screen for the stock and
 * the feedback line. The dialog's buttons call the manager's refills, and the labels it rewrites
 * are stored in its fields. The stock display is not linked to the manager here; it finds it
 * through the shared instance.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/lives/Arena_LifeManager.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

void AddStock(kit::Box parent)
{
    const kit::Box row = parent.Pill("Stock").Pin(Align::Top, {0, -170}, {560, 110}).AsRow(12, {24, 0});
    auto& display = row.Add<Arena_LifeDisplay>();
    display._lifeHolder = row.Row("Hearts", 6);
    // Runs once for each icon, when the display tops its row up to the maximum.
    display._lifeObjectTemplate = [](Object& icon) { kit::Box(icon).Size(84, 84).Add<Image>(); };
    display._enabledLifeSprite = kit::SpriteNamed("ui/heart");
    display._disabledLifeSprite = kit::SpriteNamed("arena/heart_broken");
    display._lifeNumberText = row.Label("Number", Style::Overlay);
    display._lifeText = row.Label("Caption", Style::Overlay);
}
} // namespace

void BuildArenaLives(Object& object)
{
    auto& lives = object.Add<Arena_LifeManager>();

    const auto popup = kit::Dialog(object, "RefillLives", "p_arena_life_title");
    lives._reloadLifePopup = popup.canvas;
    // Closing just hides the popup; the count stays as it is.
    kit::AddCloseButton(popup).OnClick(lives, [&lives] { lives._reloadLifePopup->SetActive(false); });
    popup.Icon("Heart", "arena/heart_broken", 220);
    popup.Label("Text", Style::Body, "p_arena_life_offer");
    lives._starsNumber = popup.Amount("Tickets", "ui/ticket");

    const auto buy = popup.BlankButton("Buy", Tone::Green).OnClick(lives, &Arena_LifeManager::BuyLife);
    const kit::Box price = buy.Row("Row");
    price.Label("Caption", Style::Overlay, "p_arena_life_buy");
    lives._fullLifePriceText = price.Amount("Price", "ui/ticket", Style::Overlay);
    // Kept so that the manager can switch it off for want of tickets or during a purchase.
    lives._reloadLifeButton = buy;
    popup.Button("Video", "p_arena_life_video", "ui/video", Tone::Blue).OnClick(lives, [&lives] {
        // A video gives one life, against three for a purchase.
        lives.ReloadLife(1);
    });

    // One step above the dialog, so that the stock and the feedback stay in view while the popup
    // is open.
    const auto screen = kit::Screen(object, "Lives", kit::order::Dialog + 1);
    AddStock(screen);
    const kit::Box feedback = screen.Pill("Feedback").Pin(Align::Top, {0, -300}, {760, 90}).Hidden();
    // ShowFeedback shows the label's parent, so the label must stay directly inside this hidden
    // pill.
    lives._notEnoughStars = feedback.Label("Text", Style::Overlay);
}
} // namespace tov

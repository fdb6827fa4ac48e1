/*
 * Builds the booster buttons and the overlay that explains an armed booster. A press reads the
 * stock: with some left it asks the scene to enter booster mode, otherwise it opens the popup that
 * sells more and tells it which button asked. Consume takes one from the stock when a booster is
 * used, and the shown amount is then read back from there.
 */
#include "game/minigames/match3/hud/BoosterBar.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/match3/Boosters.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/popups/BuyBoostersPopup.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
BuyBoosterButton& BuyBoosterButton::AddTo(kit::Box row, BoosterType type, GameScene& scene)
{
    // Built hidden, since OnEnable calls UpdateAmount, which needs the type and the labels set
    // below.
    const auto face = row.BlankButton(EnumName(type), kit::Tone::Cream, 48).Size(170, 170).Hidden();
    auto& button = face.Add<BuyBoosterButton>();
    face.OnClick(button, &BuyBoosterButton::OnButtonPressed);
    button.boosterType = type;
    button._gameScene = scene;
    face.Picture("Picture", {}).Stretch(14)->SetSprite(boosters::Picture(type));

    const auto addBadge = [&](std::string name, Color color) {
        return face.Shape(std::move(name), color, Image::FullyRound).CenterOn(Align::TopRight, {-12, -10}, {68, 68});
    };
    const auto stock = addBadge("Stock", palette::Blue);
    button._amountGroup = stock;
    button._amountText = stock.Label("Amount", kit::Style::Caption);
    const auto more = addBadge("More", palette::Green);
    more.Picture("Plus", "ui/plus").Stretch(10);
    button._moreGroup = more;
    return button;
}

void BuyBoosterButton::UpdateAmount()
{
    const int stock = boosters::Stock(boosterType);
    // The two badges share a corner and exclude each other: the number for a stock above 0, the
    // plus for none.
    _amountGroup->SetActive(stock > 0);
    _moreGroup->SetActive(stock <= 0);
    _amountText->SetText(std::to_string(stock));
    tween::PunchScale(*_amountGroup, 0.5f, 0.35f);
}

void BuyBoosterButton::Consume()
{
    boosters::AddToStock(boosterType, -1);
    UpdateAmount();
}

void BuyBoosterButton::OnButtonPressed()
{
    if (!_gameScene->IsPlaying())
        return;
    if (boosters::Stock(boosterType) > 0)
        _gameScene->EnableBoosterMode(*this);
    else
        _gameScene->OpenPopup<BuyBoostersPopup>().SetBooster(*this);
}

BoosterOverlay& BoosterOverlay::AddTo(kit::Box area)
{
    const kit::Box root = area.Area("BoosterOverlay");
    // The overlay is hidden by opacity alone and stays active, so until Show it must not catch
    // rays either.
    root.GetGroup()._opacity = 0;
    root.GetGroup()._blocksRays = false;
    auto& overlay = root.Add<BoosterOverlay>();
    root.Shape("Dim", palette::Night.WithAlpha(0.7f)).Stretch(-1000);

    const auto card = root.Panel("Card").Dock(Edge::Top, 206, {20, 8, 20, 0});
    overlay._image = card.Picture("Picture", {}).CenterOn(Align::Left, {110, 0}, {160, 160});
    overlay._name = card.Label("Name", kit::Style::Heading).Dock(Edge::Top, 70, {220, 12, 24, 0}).Aligned(Align::Left);
    overlay._instructions = card.Label("Instructions", kit::Style::Body).Stretch({220, 78, 24, 8}).Aligned(Align::Left);
    return overlay;
}

void BoosterOverlay::Show(BoosterType booster)
{
    _image->SetSprite(boosters::Picture(booster));
    _name->SetText(Translate(boosters::TextId(booster)));
    _instructions->SetText(Translate(boosters::TextId(booster) + "_instructions"));
    FadeTo(true, 0.4f);
}

void BoosterOverlay::Hide()
{
    FadeTo(false, 0.2f);
}

void BoosterOverlay::FadeTo(bool isShown, float seconds)
{
    Group& group = Group::Of(GetObject());
    // An earlier fade would still pull the opacity its own way, as when Hide follows Show within
    // 0.4 seconds.
    tween::Kill(group);
    // Rays are switched only when the fade ends, so the overlay starts to block 0.4 seconds after
    // Show and lets go 0.2 after Hide.
    tween::Fade(group, isShown ? 1 : 0, seconds).OnComplete([&group, isShown] { group._blocksRays = isShown; });
}
} // namespace tov::match3

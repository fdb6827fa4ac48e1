#pragma once

#include "game/kit/Kit.h"
#include "game/minigames/match3/rules/Tile.h"

namespace tov::match3
{
class GameScene;

// Arms its booster or, with none in stock, offers to buy one.
class BuyBoosterButton : public Component
{
public:
    static BuyBoosterButton& AddTo(kit::Box row, BoosterType type, GameScene& scene);

    // Shows the stock as it is stored.
    void UpdateAmount();
    void Consume();

    BoosterType boosterType = BoosterType::Lollipop;

private:
    void OnEnable() override { UpdateAmount(); }
    void OnButtonPressed();

    Ref<GameScene> _gameScene;
    Ref<Object> _amountGroup;
    Ref<Object> _moreGroup;
    Ref<Label> _amountText;
};

// Dims the screen around the board, and says what the armed booster does.
class BoosterOverlay : public Component
{
public:
    static BoosterOverlay& AddTo(kit::Box area);

    void Show(BoosterType booster);
    void Hide();

private:
    void FadeTo(bool isShown, float seconds);

    Ref<Image> _image;
    Ref<Label> _name;
    Ref<Label> _instructions;
};
} // namespace tov::match3

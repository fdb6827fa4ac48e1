#pragma once

#include "engine/render/Sprite.h"
#include "game/arena/FirstOfKind.h"

namespace tov
{
class Button;
class Image;
class Label;

// The device's stock of arena lives, of which a Multi search needs one, and the popup that refills it. They are not the
// lives of a match. Each island start sets the stock to three, and nothing spends it.
class Arena_LifeManager : public FirstOfKind<Arena_LifeManager>
{
public:
    static constexpr const char* StockKey = "Life_minigame_left";
    static constexpr const char* SHORTONSTAR_TEXT = "p_arena_shortOnStar";
    static constexpr const char* REFILLED_TEXT = "p_arena_life_refilled";

    static int StoredLives();

    Task<> Initialize();
    // Opens the popup when none is left.
    void UpdateLife(int lifeToAdd);
    void UpdateReloadDisplay();
    // The two refills: for tickets, and for a video.
    Task<> BuyLife();
    void ReloadLife(int amount);
    void AdsCallback(bool isWatched);

    int CurrentLife() const { return _currentLifeCount; }
    int MaxLifeCount() const { return _maxLifeCount; }
    Ref<Object> ReloadLifePopup() const { return _reloadLifePopup; }

    Event<int> LifeUpdated;

    int _maxLifeCount = 3;
    // In tickets.
    int _lifeCost = 2;
    Ref<Object> _reloadLifePopup;
    Ref<Button> _reloadLifeButton;
    Ref<Label> _fullLifePriceText;
    // The feedback line, which is shown by its parent.
    Ref<Label> _notEnoughStars;
    Ref<Label> _starsNumber;

private:
    void OnCreate() override { ClaimInstance(); }
    void ShowFeedback(const std::string& textId);

    int _currentLifeCount = 0;
    int _lifeToReload = 0;
};

// The stock as a row of icons, a number and a caption.
class Arena_LifeDisplay : public Component
{
public:
    void Display();
    void UpdateDisplay(int lifeAmount);

    Template _lifeObjectTemplate;
    Ref<Object> _lifeHolder;
    SpritePtr _enabledLifeSprite;
    SpritePtr _disabledLifeSprite;
    Ref<Label> _lifeNumberText;
    Ref<Label> _lifeText;

private:
    void OnEnable() override;

    std::vector<Ref<Image>> _lifeImageList;
};

// The template of the manager with its popup.
void BuildArenaLives(Object& object);
} // namespace tov

#pragma once

#include "game/island/dealers/DealersManager.h"

namespace tov
{
class Animator;
class Button3D;
class SpriteRenderer;
class WorldText;

// Hands out seeds or tickets when tapped, then has the player wait, longer after each use. The last use is kept in the
// player's record, which all dealers of a kind share.
class Dealer : public ITimeRepeater
{
public:
    enum class DealerTypeEnum
    {
        seeds,
        stars
    };

    static std::string GetTimerText(double seconds);

    DealerTypeEnum DealerType() const { return _dealerType; }
    int Gain() const { return _gain; }
    // The present wait, in minutes.
    float RefreshRate() const;
    // Seconds from the last use to the last activation.
    double Delta() const { return _delta; }

    Task<> TestActivation() override;
    // Shows the dealer as ready or as waiting, `delta` seconds after its last use.
    void Activation(bool isTime, double delta);
    void ClicOnTake();
    Task<> Utilize(bool isAds);
    void UpdateOnUse();
    void ClickOnAds();
    Task<> AdsCallback(bool watched);

    Task<std::int64_t> GetUsedDateTime() override;
    Task<std::int64_t> GetUsageCount();
    Task<> SetLastTimeStamp();
    Task<> SetUsageCount(std::int64_t usages);
    Task<> ResetLastTimeStamp();
    Task<> SetSkippableAds();
    void HandleBuildModeOn() { _actionsPanel->SetActive(false); }
    void HandleBuildModeOff() { _actionsPanel->SetActive(false); }

    static inline Event<> OnDealerSeedsInteraction;
    static inline Event<> OnDealerEnergyInteraction;

    DealerTypeEnum _dealerType = DealerTypeEnum::seeds;
    int _gain = 0;
    // Minutes, by the number of uses so far; the last entry holds from there on.
    std::vector<float> _refreshRate;
    Ref<Animator> _fillAnimator;
    Ref<Object> _actionsPanel;
    Ref<Object> _gatherIcon;
    Ref<Object> _gatherIconLoading;
    Ref<Object> _countDown;
    Ref<WorldText> _countDownText;
    Ref<SpriteRenderer> _timerProgressionSprite;
    Ref<Button3D> _clickOnAdsButton;
    // Follows the stored "timerSkippable".
    bool CanBeSkipByAds = false;

private:
    void OnEnable() override { Open(); }
    void OnDisable() override;

    Task<> Open();
    std::string TypeName() const { return _dealerType == DealerTypeEnum::seeds ? "seeds" : "stars"; }
    std::string PathOf(std::string_view key) const { return fmt::format("dealers/{}/{}", TypeName(), key); }
    void StoreSkippable(bool skippable);
    void ShowCountDown(double delta);
    Task<> GiveSeeds(int gain);
    Task<> GiveTickets(int gain);

    // In Unix milliseconds; 0 while it has to be read.
    std::int64_t _lastUsedDateTime = 0;
    std::int64_t _usageCount = 0;
    double _delta = 0;
    bool _isAvailable = false;
    bool _isSkippableByAds = false;
    bool _isComputingUtilize = false;
};

// Gives the dealers' items their behaviour and their bubbles.
void RegisterDealers();
} // namespace tov

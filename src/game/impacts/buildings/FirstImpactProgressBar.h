#pragma once

#include "game/player/hud/PannelButtonsController.h"
#include "game/services/Singleton.h"

namespace tov
{
class Impact;

// A newcomer's bar, which fills with the first building's level and carries the tutorial's speech bubble.
class FirstImpactProgressBar : public Singleton<FirstImpactProgressBar>
{
public:
    void Initialize();
    void ComputeFillAmount();
    Ref<Impact> GetTargetImpact() const;
    void UpdateFillAmount(float fill);
    void HideBar();
    void CleanObject();

    // While a bubble shows, a tap anywhere raises onPromptLiteSkipped.
    void ShowBubbleWithText(std::string text);
    void CleanBubble();

    Event<> OnProgressBarDestroyed;

    // The first building's key on the map.
    std::string _firstImpactTileKey = "1694624401837";
    Ref<Image> _fillImage;
    Ref<Image> _fillImageGosth;
    Ref<Label> _fillText;
    Ref<Object> _bubbleContainer;
    Ref<Object> _bubbleQueue;
    Ref<Label> _bubbleText;

private:
    void OnEnable() override;
    void OnUpdate() override;

    int _bubbleIdx = 0;
    double _lastSkipClickTime = 0;
    bool _isBubbleActive = false;
};

// The right-hand buttons, which wait below the first-impact bar and move up once it has gone.
class RightPanelButtonsController : public PannelButtonsController
{
public:
    void FirstImpactProgressBarDestroyed();

    float _finalYPosition = -210;

private:
    void OnStart() override;
};

FirstImpactProgressBar& AddFirstImpactBar(kit::Box mainUi, kit::Box rightButtons);
} // namespace tov

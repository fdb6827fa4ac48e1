#pragma once

#include "engine/scene/Template.h"
#include "game/player/effects/JuicinessUtils.h"
#include "game/player/rewards/RewardScreen.h"

namespace tov
{
class Animator;
class Button;

// The page on which a chest opens and the reward's icons fly out of it.
class ChestRewardPage : public RewardScreen
{
public:
    void Open(RewardContents contents) override;
    void CloseScreen() override;

    Ref<Animator> _animator;
    Template _resourceIconTemplate;
    Ref<Object> _iconContainer;
    Ref<Object> _chestImage;
    Ref<Button> _button;
    Ref<Object> _tapToContinueGO;
    float _delayBtwIcons = 0.2f;
    float _animationDuration = 1;
    Ease _animationEase = Ease::OutBack;
    JuicinessUtils::PunchScaleParams _endAnimationIconPunScaleParams;

private:
    Routine StartAnimation(std::vector<RewardIconData> icons);
    Routine FlyOut(Ref<Object> image, float delay);
};
} // namespace tov

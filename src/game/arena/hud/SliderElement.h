#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace tov
{
class Animator;
class Image;
class Label;
class MiniGame;
class Slider;

// One player's marker on a slider: it glows when they score, takes a colour during a combo, and crowns the leader.
class SliderElement : public Component
{
public:
    struct FillColors
    {
        // Taken from the fill at the start.
        Color first;
        Color valueUpdated;
        Color combo;
    };

    void ValueUpdated();
    void UpdateRank(int rank, bool showTextUpdate);
    Ref<tov::Slider> Slider() const { return _slider; }

    Ref<tov::Slider> _slider;
    Ref<Image> _fillImage;
    bool _isLocalPlayer = false;
    int _rank = 0;
    Color _localPlayerCircleColor;
    Color _localPlayerYouTxtColor;
    FillColors _playerColors;
    FillColors _enemyColors;
    std::vector<Color> _randomColors;
    Ref<Image> circle;
    Ref<Image> crown;
    Ref<Image> handle;
    Ref<Label> youTxt;
    Ref<Label> rankTxt;

private:
    void OnStart() override;
    void HandleCombo(int count);
    void UpdateLocalCrown(bool showTextUpdate);
    FillColors& Colors() { return _isLocalPlayer ? _playerColors : _enemyColors; }

    Ref<Animator> _crownAnimator;
    Ref<MiniGame> _miniGame;
    bool _wasFirst = false;
    bool _inCombo = false;
};
} // namespace tov

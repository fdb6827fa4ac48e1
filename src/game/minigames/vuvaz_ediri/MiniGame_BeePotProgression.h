#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tov
{
class Button;
class Image;
class Label;
} // namespace tov

namespace tov::bee
{
class MiniGame_Bee;

// The honey pot: it shows the stage's honey against the target and, once full, asks to be tapped.
class MiniGame_BeePotProgression : public Component
{
public:
    // Which of that many pictures, from empty to full, shows that much honey.
    static int PotSpriteIndex(int score, int target, int spriteCount);
    void PotFade(float alpha, float seconds);

    std::vector<SpritePtr> _potSpriteList;
    // Hidden until the first stage starts.
    Ref<Object> _holderObject;
    Ref<Image> _potImage;
    Ref<Button> _potButton;
    // A silhouette behind the pot, which glows by standing out around it.
    Ref<Image> _potOutline;
    Ref<Label> _progressionText;
    Ref<Object> _errorObject;

private:
    void OnStart() override;
    void StartStage();
    void OnScoreUpdate(int score);
    void VerifyButtonUsable(int score);
    void StopPotAnimation();
    void OnPotTapped();
    void Error();

    Ref<MiniGame_Bee> _loader;
    int _scoreToReach = 0;
    bool _isScoreReached = false;
};
} // namespace tov::bee

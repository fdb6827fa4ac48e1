/*
 * Opens a chest, from which the reward icons fly to their places one after another, and then lets
 * a tap close the page. The icons are laid out at scale 0 first, so that each flight knows its
 * destination.
 */
#include "game/player/rewards/ChestRewardPage.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/player/rewards/RewardIcons.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
void ChestRewardPage::Open(RewardContents contents)
{
    GetObject().SetActive(true);
    Start(StartAnimation(std::move(contents.resources)));
}

Routine ChestRewardPage::StartAnimation(std::vector<RewardIconData> icons)
{
    std::vector<Ref<Object>> images;
    for (const RewardIconData& data : icons)
    {
        auto& icon = Instantiate<ResourceIcon>(_resourceIconTemplate, *_iconContainer, EnumName(data.RewardType));
        icon.Init(data);
        images.emplace_back(icon.ImageComp()->GetObject().SetScale(0));
    }
    // For the layout to place them.
    co_await EndOfFrame();

    _animator->SetTrigger("Open");
    float delay = 0;
    // The delay grows before each start: with a gap of 0.2 the icons leave at 0.2, 0.4 and 0.6
    // seconds, and their flights may overlap.
    for (const Ref<Object>& image : images)
        Start(FlyOut(image, delay += _delayBtwIcons));

    co_await Seconds(1.5);
    // Connected late, so that a tap during the opening doesn't close the page.
    _button->Clicked.Add(*this, &ChestRewardPage::CloseScreen);
    _tapToContinueGO->SetActive(true);
    tween::Scale(*_tapToContinueGO, Axis::X, 1, 0.3f).From(0).SetEase(Ease::OutBounce);
}

Routine ChestRewardPage::FlyOut(Ref<Object> image, float delay)
{
    co_await Seconds(delay);
    // Read before the image is moved to the chest, as its own position is the only record of the
    // destination.
    const Vec3 place = image->Position();
    image->SetPosition(_chestImage->Position());
    tween::Move(*image, place, _animationDuration).SetSnapping().SetEase(_animationEase);
    co_await tween::Scale(*image, 1, _animationDuration).SetEase(Ease::InSine);
    _endAnimationIconPunScaleParams.Play(*image);
    PlaySound("CoinsPopButton");
}

void ChestRewardPage::CloseScreen()
{
    if (std::exchange(_isClosing, true))
        return;
    _iconContainer->DestroyChildren();
    _button->Clicked.Remove(*this);
    _tapToContinueGO->SetActive(false);
    RewardScreen::CloseScreen();
}
} // namespace tov

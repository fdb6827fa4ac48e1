#pragma once

#include "engine/render/Sprite.h"
#include "game/kit/UICustomPopup.h"

namespace tov
{
class Button;
class Image;
class Label;
class PopAnimationUI;
class VolunteersTaskData;

enum class popUpType
{
    pub,
    info
};

// One popup for two uses: it offers to finish a running task at once, for tickets or, near its end, for a video; or
// it explains with a picture why something is locked or what to do first.
class VolunteerPopUp : public UICustomPopup
{
public:
    // The speed-up's price: a ticket for each ten minutes begun, and a video in the last ten.
    struct Price
    {
        static Price For(double remainingSeconds);
        bool operator==(const Price&) const = default;

        int tickets = 1;
        bool offersAd = true;
    };

    void OpenPopUp(VolunteersTaskData& task);
    void OpenPopUp(const std::string& textToDisplay, SpritePtr spriteToDisplay);
    void ClosePopUp();
    Task<> SkipByTicket();
    void SkipByAds();
    void ClicOnClosePopUp();
    void CheckIfEnoughTicket(int change = 0);

    Ref<Button> _skipButton;
    Ref<Button> _pubButton;
    Ref<Label> _informationText;
    Ref<Label> _costTicketSkipText;
    Ref<Image> _imageDisplay;
    Ref<Object> _buttonsGroup;
    Ref<Label> _titleText;
    // Pops the frame in and out.
    Ref<PopAnimationUI> _popAnimation;

private:
    void OnCreate() override;
    void OpenAnimation() override;
    void CloseAnimation() override;
    void Close() override { ClicOnClosePopUp(); }
    void Initialize(const std::string& text);
    void AdsCallback(Ref<VolunteersTaskData> task, bool isRewarded);
    void StopFollowing();

    int _nbTicketCost = 1;
    Ref<VolunteersTaskData> _task;
    popUpType _popupType = popUpType::info;
    bool _isPaying = false;
};

VolunteerPopUp& AddVolunteerPopUp(Object& scene);
} // namespace tov

/*
 * Runs one popup with two uses: a note with a picture, and the offer to finish a running task for
 * tickets or a video. Both OpenPopUp overloads let go of the earlier task before they fill the
 * shared widgets; the offer then follows the ticket balance and the task's end. Paying by ticket
 * takes the price first and returns it if the task was not finished by it. Both ways hold their
 * own reference to the task, as the popup may close or show another one while they wait.
 */
#include "game/volunteers/panel/VolunteerPopUp.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/controls/Button.h"
#include "game/app/ads/AdsManager.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/effects/PanelAnimations.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/tasks/VolunteersTaskData.h"

#include <cmath>

namespace tov
{
VolunteerPopUp::Price VolunteerPopUp::Price::For(double remainingSeconds)
{
    // Up to ten minutes cost one ticket, and a video will do instead. Zero or less also ends up
    // here.
    if (remainingSeconds <= 600)
        return {1, true};
    // Each started ten minutes cost a ticket: 601 seconds make 2, and 1800 make 3.
    return {static_cast<int>(std::ceil(static_cast<float>(remainingSeconds) / 600.f)), false};
}

void VolunteerPopUp::OnCreate()
{
    UICustomPopup::OnCreate();
    _skipButton->Clicked.Add(*this, &VolunteerPopUp::SkipByTicket);
    _pubButton->Clicked.Add(*this, &VolunteerPopUp::SkipByAds);
}

void VolunteerPopUp::OpenAnimation()
{
    _popAnimation->ShowPopUp();
    // Drops the call left by an earlier opening, which would otherwise report this one as done too
    // soon.
    CancelCalls("Opened");
    After(
        _popAnimation->_delay + _popAnimation->_duration,
        [this] {
            if (_isDisplayed)
                OpenAnimationDone();
        },
        "Opened");
}

void VolunteerPopUp::CloseAnimation()
{
    // Keeps OpenAnimationDone from running for a popup that is already closing.
    CancelCalls("Opened");
    _popAnimation->HidePopUp();
}

void VolunteerPopUp::Initialize(const std::string& text)
{
    Show();
    PlaySound("OpenMenu");
    _informationText->SetText(text);
    // An earlier use may have left these two disabled, by a watched video or a tap on close.
    _pubButton->SetInteractable(true);
    _closeButton->SetInteractable(true);
}

void VolunteerPopUp::OpenPopUp(const std::string& textToDisplay, SpritePtr spriteToDisplay)
{
    StopFollowing();
    Initialize(textToDisplay);
    KeepTranslated(*_titleText, "p_volunteer_info_title");
    _popupType = popUpType::info;
    _imageDisplay->GetObject().SetActive(true);
    _imageDisplay->SetSprite(std::move(spriteToDisplay));
    _buttonsGroup->SetActive(false);
}

void VolunteerPopUp::OpenPopUp(VolunteersTaskData& task)
{
    // Must precede the change of `_task`, since the old task is needed to stop listening to it.
    StopFollowing();
    Initialize(Translate("p_volunteer_speed_up"));
    KeepTranslated(*_titleText, "p_volunteer_speed_title");
    _popupType = popUpType::pub;
    _task = task;
    PlayerManager::OnStarsChanged.Add(*this, &VolunteerPopUp::CheckIfEnoughTicket);
    task.OnComplete.Add(*this, &VolunteerPopUp::ClosePopUp);

    const Price price = Price::For(task.GetTimer().GetRemainingTime());
    // The price is fixed on opening: a popup opened at 1300 seconds asks for 3 tickets even when
    // 500 are left.
    _nbTicketCost = price.tickets;
    _pubButton->GetObject().SetActive(price.offersAd);
    _costTicketSkipText->SetText(std::to_string(_nbTicketCost));
    CheckIfEnoughTicket();
    _imageDisplay->GetObject().SetActive(false);
    _buttonsGroup->SetActive(true);
}

void VolunteerPopUp::CheckIfEnoughTicket(int /*change*/)
{
    // While a payment is on its way, the change it makes does not offer a second one.
    _skipButton->SetInteractable(!_isPaying && PlayerManager::Instance()->Tickets() >= _nbTicketCost);
}

Task<> VolunteerPopUp::SkipByTicket()
{
    const Ref<VolunteersTaskData> task = _task;
    if (IsVolunteersDataProcessing() || _isPaying || !task || !task->IsRunning())
        co_return;
    // Copied because another opening during the payment changes `_nbTicketCost`, and the refund
    // must equal what was paid.
    const int price = _nbTicketCost;
    if (PlayerManager::Instance()->Tickets() < price)
        co_return CheckIfEnoughTicket();
    PlaySound("GeneralUITap");
    _isPaying = true;
    _skipButton->SetInteractable(false);
    // A failed payment arrives as a value and not as an exception, so the branch below can clear
    // `_isPaying` and the button can be offered again.
    const Outcome<> paid = co_await PlayerManager::Instance()->LoseStars(price).Settled();
    if (!paid)
    {
        _isPaying = false;
        log::Error("The speed-up of {} could not be paid: {}", task->ID(), paid.Error());
        co_return CheckIfEnoughTicket();
    }
    // A task that ended by itself meanwhile, or whose completion was not stored, is not paid for.
    bool finished = false;
    if (task->IsRunning())
    {
        co_await task->CompleteTask();
        // Asks the task itself, since the end of CompleteTask does not tell whether the completion
        // was stored.
        finished = task->IsCompleted();
    }
    _isPaying = false;
    if (!finished)
    {
        log::Warning("The speed-up of {} did not finish it, and its tickets go back", task->ID());
        co_await wallet::Change(GainType::TICKET, price);
    }
    // The popup was closed or turned to another task meanwhile, possibly by this task's own
    // OnComplete, and must be left alone.
    if (_task != task)
        co_return;
    // The tickets went back and the task goes on, so the offer stays open.
    if (task->IsRunning())
        co_return CheckIfEnoughTicket();
    ClosePopUp();
}

void VolunteerPopUp::SkipByAds()
{
    if (IsVolunteersDataProcessing() || !_task)
        return;
    PlaySound("GeneralUITap");
    // One tap asks for one video. The button returns when no reward came, or at the next opening.
    _pubButton->SetInteractable(false);
    // The video pays for the task it was asked for, whatever the popup shows by then.
    ShowRewardedVideo(*this, [this, task = _task](bool isRewarded) { AdsCallback(task, isRewarded); });
}

void VolunteerPopUp::AdsCallback(Ref<VolunteersTaskData> task, bool isRewarded)
{
    if (!isRewarded)
    {
        _pubButton->SetInteractable(true);
        return;
    }
    if (task)
        task->CompleteTask();
    // A popup that has moved on to another task stays open.
    if (_task == task)
        ClosePopUp();
}

void VolunteerPopUp::ClicOnClosePopUp()
{
    // Blocks a second tap during the closing animation; Initialize enables the button again.
    _closeButton->SetInteractable(false);
    PlaySound("GeneralUITap");
    ClosePopUp();
}

void VolunteerPopUp::StopFollowing()
{
    PlayerManager::OnStarsChanged.Remove(*this);
    if (_task)
        _task->OnComplete.Remove(*this);
    _task = nullptr;
}

void VolunteerPopUp::ClosePopUp()
{
    // A note follows no task and no balance, so it has nothing to let go of.
    if (_popupType == popUpType::pub)
        StopFollowing();
    Hide();
}

VolunteerPopUp& AddVolunteerPopUp(Object& scene)
{
    auto& popup = scene.AddChild("VolunteerPopUp").Add<VolunteerPopUp>();
    const kit::PopupFrame body =
        kit::Popup(popup.GetObject(), popup, "p_volunteer_info_title", {.width = 860, .order = kit::order::Dialog});
    popup._titleText = body.title;
    auto& pop = body.Root().Add<PopAnimationUI>();
    pop._canvasGroup = body.GetGroup();
    pop._objectParents = body.canvas;
    pop._easeType = Ease::OutBack;
    popup._popAnimation = pop;
    popup._imageDisplay = body.Picture("Picture", {}).Height(300);
    const auto text = body.Label("Message", kit::Style::Body);
    text->SetFontSize(44);
    popup._informationText = text;
    const kit::Box buttons = body.Row("Buttons", 24).Height(150);
    // The group lets a note hide both buttons at once; the video button is also hidden alone when
    // the price does not offer it.
    popup._buttonsGroup = buttons;
    const auto skip = buttons.Button("SkipByTicket", "p_volunteer_skip", "ui/ticket").Flexible();
    popup._skipButton = skip;
    const auto cost = skip.Badge("Cost").CenterOn(Align::TopRight, {-10, -6}, {72, 72});
    popup._costTicketSkipText = cost;
    popup._pubButton = buttons.Button("SkipByAd", "p_volunteer_ad", "ui/video", kit::Tone::Blue).Flexible();
    return popup;
}
} // namespace tov

/*
 * Fills the center screen for one cause at a time and keeps it in step with the game. Opening the
 * panel or tapping a tab leads to SwitchPanelType, which clears the old rows and cards, moves the
 * subscriptions to the new center and builds its tasks and volunteers. Events from tasks, rows and
 * the star count then come back to CheckIfVolunteerAvailable and CheckIfActivable, which set the
 * start buttons. A level-up swaps the task list for a page until the player accepts it.
 * _currentType is None while the panel is closed.
 */
#include "game/volunteers/panel/VolunteersCenterPanel.h"

#include "core/Random.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Looks.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/effects/ImageAnimations.h"
#include "game/player/effects/PanelAnimations.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/panel/VolunteerItem2D.h"
#include "game/volunteers/panel/VolunteerLevelUpPannel.h"
#include "game/volunteers/panel/VolunteerPopUp.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersTaskItem2D.h"

namespace tov
{
namespace
{
// Null while the manager or its center creator does not exist, so callers test the result before
// using it.
VolunteersCenterData* CenterOf(EnumManager::EcologicalType type)
{
    if (!LumoVolunteersManager::Exists() || !LumoVolunteersManager::Instance()->CenterCreator())
        return nullptr;
    return LumoVolunteersManager::Instance()->CenterCreator()->Find(type);
}

void LogPanel(EnumManager::EcologicalType type, const char* action)
{
    LogAnalytics("UILumoVolunteers",
                 {{AnalyticsParameters::Type, EnumName(type)}, {AnalyticsParameters::Action, action}});
}
} // namespace

// The tabs and info buttons are used without a null test, so all four of each must be set before
// this runs.
void VolunteersCenterPanel::OnCreate()
{
    UICustomPopup::OnCreate();
    _volunteerPanelHolder->OnPopupShowed.Add(*this, &VolunteersCenterPanel::OpenAnimationDone);
    _volunteerPanelHolder->OnPopupHided.Add(*this, &VolunteersCenterPanel::CloseAnimationDone);
    for (int index = 0; index < TypeCount; ++index)
    {
        const auto type = static_cast<EcologicalType>(index);
        _impactCentersToggles[index]->Clicked.Add(*this, [this, type] { SwitchPanelType(type); });
        _impactCentersInfoButton[index]->Clicked.Add(*this, [this, type] { ShowTabInformation(type); });
    }
    // The rows and the cards follow a change of language themselves.
    App_Broadcast::OnLanguageUpdate.Add(*this, [this] {
        // _volunteerCenterData stays set after a close, so the type is what tells that the panel
        // is closed and has nothing to redraw.
        if (_currentType == EcologicalType::None || !_volunteerCenterData)
            return;
        UpdateView();
        UpdateFillAmount(false);
    });
}

void VolunteersCenterPanel::OpenAnimation()
{
    tween::Fade(*_canvasGroup, 1, TweenAlphaDuration).From(0.f);
    _volunteerPanelHolder->ShowPopup();
}

void VolunteersCenterPanel::OpenAnimationDone()
{
    UICustomPopup::OpenAnimationDone();
    App_Broadcast::Broadcast(BroadcastType::onVolunteersCenterOpened);
}

void VolunteersCenterPanel::CloseAnimation()
{
    tween::Fade(*_canvasGroup, 0, _volunteerPanelHolder->slideDuration).From(1.f);
    _volunteerPanelHolder->HidePopup();
}

void VolunteersCenterPanel::OpenPanel(EcologicalType desireType)
{
    PlaySound("InventoryWoosh");
    Show();
    // Removing first keeps a single subscription when OpenPanel is called again while the panel is
    // open.
    PlayerManager::OnStarsChanged.Remove(*this);
    PlayerManager::OnStarsChanged.Add(*this, &VolunteersCenterPanel::CheckIfActivable);
    SwitchPanelType(desireType);
}

// Asking for the cause already shown does nothing. Reopening on the same center still rebuilds it,
// because ClosePanel puts _currentType back to None.
void VolunteersCenterPanel::SwitchPanelType(EcologicalType newType)
{
    if (newType == _currentType)
        return;
    LogPanel(newType, "opened");
    PlaySound("GeneralUITap");
    Clear();
    _currentType = newType;
    _taskContainer->SetActive(true);

    // Must come before _volunteerCenterData is replaced, or the old center would go on calling
    // ShowLevelUp for a screen that shows another one.
    if (_isOpenedOnce && _volunteerCenterData)
        _volunteerCenterData->OnCenterLevelUp.Remove(*this);
    VolunteersCenterData* center = CenterOf(newType);
    _volunteerCenterData = center;
    if (!center)
        return UpdateTabs();
    center->OnCenterLevelUp.Add(*this, &VolunteersCenterPanel::ShowLevelUp);

    for (const TaskRef& task : center->VolunteersTasksList())
    {
        auto& row = Instantiate<VolunteersTaskItem2D>(_taskRowTemplate, *_taskItems2DParentTransform, task->ID());
        row.Initialize(*task, *center);
        _taskItem2DList.emplace_back(row);
        // This handler sits on the task, which outlives its row, so Clear has to take it off; the
        // next two sit on the row and go with it.
        task->OnClaimEndedForCheckAvailableVolunteerAsync.Add(*this, &VolunteersCenterPanel::CheckIfVolunteerAvailable);
        row.OnEndStartTask.Add(*this, &VolunteersCenterPanel::CheckIfVolunteerAvailable);
        row.OnClaimEnded.Add(*this, &VolunteersCenterPanel::UpdateFillAmountFromClaim);
    }
    for (const Ref<VolunteerCharacterData>& volunteer : center->VolunteersInCenter())
        if (volunteer)
            Instantiate<VolunteerItem2D>(_volunteerCardTemplate, *_volunteerItems2DParentTransform, volunteer->ID())
                .Initialize(*volunteer, center->HasLevelUpRecently);
    // Runs after the rows are built, since it sets their start buttons by walking _taskItem2DList.
    CheckIfVolunteerAvailable();
    if (center->HasLevelUpRecently)
        ShowLevelUp();
    else
        PutLevelUpAway();
    UpdateView();
    UpdateFillAmount(false);
    _isOpenedOnce = true;
}

// Rows are destroyed through the list rather than through their parent, because their tasks must
// be unsubscribed first, while the row can still name its task.
void VolunteersCenterPanel::Clear()
{
    _taskContainer->SetActive(true);
    _volunteerItems2DParentTransform->DestroyChildren();
    for (const Ref<VolunteersTaskItem2D>& row : _taskItem2DList)
    {
        if (!row)
            continue;
        if (VolunteersTaskData* task = row->TaskData())
            task->OnClaimEndedForCheckAvailableVolunteerAsync.Remove(*this);
        row->GetObject().Destroy();
    }
    _taskItem2DList = {};
}

void VolunteersCenterPanel::UpdateView()
{
    const int index = static_cast<int>(_currentType);
    if (VolunteersCenterData* center = _volunteerCenterData.Get())
        _centerTitleText->SetText(center->Name());
    UpdateTabs();
    if (index < 0 || index >= TypeCount)
        return;
    _iconIndex = index;
    _xpSliderItem->SetNewSprite(_xpSlidersSprites[index]);
    _iconImage->SetSprite(_iconsSprites[index]);
    _labelImage->SetSprite(_labelsSprites[index]);
}

// Gives each tab one of three states. A missing or locked center shows the lock and the info
// button; an unlocked one not yet placed shows the info button alone; a placed one can be tapped
// and shows neither.
void VolunteersCenterPanel::UpdateTabs()
{
    for (int index = 0; index < TypeCount; ++index)
    {
        const VolunteersCenterData* center = CenterOf(static_cast<EcologicalType>(index));
        const bool placed = center && center->IsUnlocked() && center->IsDeployed();
        _impactCentersToggles[index]->SetInteractable(placed);
        kit::TabLook::Of(*_impactCentersToggles[index]).SetChosen(index == static_cast<int>(_currentType));
        _impactCentersInfoButton[index]->GetObject().SetActive(!placed);
        _impactCenterLockIconImage[index]->SetActive(!center || !center->IsUnlocked());
    }
}

void VolunteersCenterPanel::ShowTabInformation(EcologicalType type)
{
    PlaySound("OpenMenu");
    const VolunteersCenterData* center = CenterOf(type);
    const auto display = VolunteersCenterDisplayManager::Instance();
    if (!center || !display || !display->volunteerPopUp || (center->IsUnlocked() && center->IsDeployed()))
        return;
    SpritePtr picture = InventoryManager::Instance()->GetCollectableSprite(center->CollectableId());
    if (center->IsUnlocked())
        display->volunteerPopUp->OpenPopUp(Translate("p_volunteer_place_center"), std::move(picture));
    else
        display->volunteerPopUp->OpenPopUp(
            text::Replace(Translate("p_volunteer_unlock_center"), "{level}", std::to_string(center->UnlockLevel())),
            std::move(picture));
}

// Xp keeps counting across levels, so the gauge takes off what the previous level required. At
// level 3, with 100 required by level 2 and 250 by level 3, 160 xp gives (160 - 100) / (250 - 100)
// = 0.4.
void VolunteersCenterPanel::UpdateFillAmount(bool isFromTaskClaim)
{
    const VolunteersCenterData* center = _volunteerCenterData.Get();
    if (!center)
        return;
    const int level = center->Level();
    // Tested before the level-up, so a center that has just reached its last level shows that
    // level at once with a full gauge.
    if (center->LevelMax())
    {
        _levelText->SetText(Translate("p_volunteer_level", center->GetLastLevel()));
        _xpSliderItem->SetNewFillAmount(1, isFromTaskClaim);
        return;
    }
    const int floor = level > 1 ? center->GetXpRequiredByLevel(level - 1) : 0;
    const float progress = static_cast<float>(center->Xp() - floor);
    const float span = static_cast<float>(center->GetXpRequiredByLevel(level) - floor);
    // Until the level-up is accepted, the header stays on the level just completed, with a full
    // gauge: a center now at 4 still reads 3.
    if (center->HasLevelUpRecently)
    {
        _levelText->SetText(Translate("p_volunteer_level", level - 1));
        _xpSliderItem->SetNewFillAmount(1, isFromTaskClaim);
        return;
    }
    _levelText->SetText(Translate("p_volunteer_level", level));
    // A span of nothing divides to infinity, which reads as full.
    const float ratio = progress / span;
    // Zero xp over a zero span is NaN, which std::clamp would let through, so it is turned into an
    // empty gauge first.
    _xpSliderItem->SetNewFillAmount(std::isnan(ratio) ? 0.f : std::clamp(ratio, 0.f, 1.f), isFromTaskClaim);
}

// A task can start when a volunteer is free and the tickets cover its cost: 3 tickets pay for a
// cost of 3, not of 4. The argument is ignored, as the tickets are read afresh here.
void VolunteersCenterPanel::CheckIfActivable(int /*stars*/)
{
    const int tickets = PlayerManager::Instance()->Tickets();
    for (const Ref<VolunteersTaskItem2D>& row : _taskItem2DList)
    {
        const VolunteersTaskData* task = row ? row->TaskData() : nullptr;
        if (!task || !task->IsIdle())
            continue;
        if (tickets >= task->TicketsCost() && _hasAvailableVolunteer)
            row->ActivateStartTaskButton();
        else
            row->DesactivateStartTaskButton();
    }
}

// Stores whether a volunteer is free before CheckIfActivable reads it. Nothing is awaited; the
// finished task it returns just fits the asynchronous events it is added to.
Task<> VolunteersCenterPanel::CheckIfVolunteerAvailable(Ref<VolunteersTaskData> /*task*/)
{
    VolunteerCharacterData* volunteer =
        _volunteerCenterData ? _volunteerCenterData->IsOneVolunteerAvailable() : nullptr;
    _hasAvailableVolunteer = volunteer != nullptr;
    _availableVolunteer = volunteer;
    CheckIfActivable();
    return Task<>::Done();
}

// Asks the task's own center for a volunteer at the moment of starting, since
// _hasAvailableVolunteer describes the center on screen. No center, no free volunteer and a failed
// RunATask all end in CancelStart.
Task<> VolunteersCenterPanel::StartTaskClicked(Ref<VolunteersTaskData> task)
{
    VolunteersCenterData* center = task->Center();
    VolunteerCharacterData* volunteer = center ? center->IsOneVolunteerAvailable() : nullptr;
    if (volunteer)
    {
        const Outcome<> bound = co_await volunteer->RunATask(task).Settled();
        if (bound)
            co_return;
        log::Error("No volunteer could take the task {}, which stops and gives its tickets back: {}", task->ID(),
                   bound.Error());
    }
    else
        log::Error("The task {} started with no volunteer free, and stops", task->ID());
    // A task must never run without its volunteer, who would stay free for another one.
    co_await task->CancelStart();
}

void VolunteersCenterPanel::UpdateFillAmountFromClaim(Vec2 /*position*/)
{
    const int index = std::clamp(_iconIndex, 0, TypeCount - 1);
    if (_starsParticles)
    {
        const float blend = _colorPicker.Range(0.f, 1.f);
        const Color second = _starsSecondColorsByIcon[index];
        _starsParticles->_settings.colors = {palette::White * (1 - blend) + second * blend, second};
        _starsParticles->Play();
    }
    if (_iconParticleSystem)
    {
        _iconParticleSystem->_settings.sprite = GetCurrentSprite();
        _iconParticleSystem->_settings.size = _iconParticleSizeByIcon[index];
        _iconParticleSystem->Play();
    }
    UpdateFillAmount(true);
}

// Stopping the named routine first leaves one wait running when two level-ups come close together.
void VolunteersCenterPanel::ShowLevelUp(int /*level*/)
{
    StopRoutines("levelUp");
    Start(ShowLevelUpOnceGainsLanded(), "levelUp");
}

Routine VolunteersCenterPanel::ShowLevelUpOnceGainsLanded()
{
    // The seeds of the claim that grew the center fly to their counter first, so that none crosses the new level.
    co_await Until([] {
        const Ref<CurrencyHolderCanvas> counters =
            CurrencyHolderCanvas::Exists() ? CurrencyHolderCanvas::Instance() : nullptr;
        return !counters || (!counters->IsOneCounterBusy() && !counters->IsQueued(GainType::SEED) &&
                             !counters->IsQueued(GainType::TICKET) && !counters->IsQueued(GainType::XP));
    });
    // Read after the wait, during which the center may have changed or its level-up been accepted.
    VolunteersCenterData* center = _volunteerCenterData.Get();
    if (!center || !center->HasLevelUpRecently)
        co_return;
    _taskContainer->SetActive(false);
    _levelUpPannel->Initialize(*center, _iconsSprites[std::clamp(static_cast<int>(center->Type), 0, TypeCount - 1)]);
    _levelUpPannel->OnAcceptButton.Remove(*this);
    _levelUpPannel->OnAcceptButton.Add(*this, &VolunteersCenterPanel::AcceptLevelUp);
    UpdateFillAmount(false);
}

// A routine still waiting would otherwise bring the page up after the panel has closed, as
// _volunteerCenterData is kept.
void VolunteersCenterPanel::PutLevelUpAway()
{
    StopRoutines("levelUp");
    _taskContainer->SetActive(true);
    _levelUpPannel->OnAcceptButton.Remove(*this);
    _levelUpPannel->ClosePannel();
}

void VolunteersCenterPanel::AcceptLevelUp()
{
    OnUpgradeAccepted.Raise();
    _taskContainer->SetActive(true);
    _levelUpPannel->OnAcceptButton.Remove(*this);
    for (const Ref<VolunteersTaskItem2D>& row : _taskItem2DList)
        if (row)
            row->UpdateView();
    UpdateView();
    UpdateFillAmount(false);
    CheckIfVolunteerAvailable();
}

void VolunteersCenterPanel::ClosePanel()
{
    LogPanel(_currentType, "close");
    PlaySound("InventoryWoosh");
    _isOpenedOnce = false;
    if (_volunteerCenterData)
        _volunteerCenterData->OnCenterLevelUp.Remove(*this);
    Clear();
    PutLevelUpAway();
    PlayerManager::OnStarsChanged.Remove(*this);
    _currentType = EcologicalType::None;
    Hide();
    App_Broadcast::Broadcast(BroadcastType::onVolunteersCenterClosed);
}

// Reads the header's image rather than the type, so it still answers after a close has reset
// _currentType.
SpritePtr VolunteersCenterPanel::GetCurrentSprite() const
{
    return _iconImage ? _iconImage->GetSprite() : nullptr;
}
} // namespace tov

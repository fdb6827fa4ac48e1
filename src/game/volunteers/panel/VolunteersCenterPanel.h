#pragma once

#include "core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/kit/UICustomPopup.h"
#include "game/player/EnumManager.h"

#include <array>

namespace tov
{
class Button;
class Image;
class ImageSliderItem;
class Label;
class ParticleEmitter;
class PopSlideAnimation;
class VolunteerCharacterData;
class VolunteerLevelUpPannel;
class VolunteersCenterData;
class VolunteersTaskData;
class VolunteersTaskItem2D;

// The volunteers' screen. It slides in on the center that was tapped and shows one center at a time, chosen by a tab
// per cause: its name, level and xp, its tasks, its volunteers and, after a level-up, a page to accept first. It
// decides when a task can start, and hands the free volunteer to a task that starts.
class VolunteersCenterPanel : public UICustomPopup
{
public:
    using EcologicalType = EnumManager::EcologicalType;
    static constexpr int TypeCount = 4;

    void OpenPanel(EcologicalType desireType);
    void ClosePanel();
    void SwitchPanelType(EcologicalType newType);
    Task<> StartTaskClicked(Ref<VolunteersTaskData> task);
    Task<> CheckIfVolunteerAvailable(Ref<VolunteersTaskData> task = {});
    void CheckIfActivable(int stars = 0);
    void UpdateFillAmountFromClaim(Vec2 position);
    void ShowTabInformation(EcologicalType type);
    // The icon of the center last shown, for the reward page of its xp.
    SpritePtr GetCurrentSprite() const;

    VolunteersCenterData* Center() const { return _volunteerCenterData.Get(); }
    const std::vector<Ref<VolunteersTaskItem2D>>& Rows() const { return _taskItem2DList; }

    Ref<Label> _centerTitleText;
    std::array<SpritePtr, TypeCount> _iconsSprites;
    std::array<SpritePtr, TypeCount> _labelsSprites;
    std::array<SpritePtr, TypeCount> _xpSlidersSprites;
    std::array<Ref<Button>, TypeCount> _impactCentersToggles;
    std::array<Ref<Button>, TypeCount> _impactCentersInfoButton;
    std::array<Ref<Object>, TypeCount> _impactCenterLockIconImage;
    Template _taskRowTemplate;
    Template _volunteerCardTemplate;
    // The frame, which slides in from below.
    Ref<PopSlideAnimation> _volunteerPanelHolder;
    Ref<VolunteerLevelUpPannel> _levelUpPannel;
    Ref<Object> _taskContainer;
    Ref<Object> _taskItems2DParentTransform;
    Ref<Object> _volunteerItems2DParentTransform;
    Ref<Label> _levelText;
    Ref<ImageSliderItem> _xpSliderItem;
    Ref<Image> _iconImage;
    Ref<Image> _labelImage;
    Ref<ParticleEmitter> _iconParticleSystem;
    Ref<ParticleEmitter> _starsParticles;
    std::array<Color, TypeCount> _starsSecondColorsByIcon;
    std::array<float, TypeCount> _iconParticleSizeByIcon{};

    // Raised when the player accepts a level-up; the cards of new volunteers wait for it.
    Event<> OnUpgradeAccepted;

protected:
    void OnCreate() override;
    void OpenAnimation() override;
    void OpenAnimationDone() override;
    void CloseAnimation() override;
    void Close() override { ClosePanel(); }

private:
    void Clear();
    void UpdateView();
    void UpdateTabs();
    void UpdateFillAmount(bool isFromTaskClaim);
    // Once the counters are still.
    void ShowLevelUp(int level = 0);
    Routine ShowLevelUpOnceGainsLanded();
    void PutLevelUpAway();
    void AcceptLevelUp();

    Ref<VolunteersCenterData> _volunteerCenterData;
    EcologicalType _currentType = EcologicalType::None;
    std::vector<Ref<VolunteersTaskItem2D>> _taskItem2DList;
    bool _hasAvailableVolunteer = false;
    Ref<VolunteerCharacterData> _availableVolunteer;
    bool _isOpenedOnce = false;
    int _iconIndex = 0;
    // Its own, so that an effect never changes what the game deals.
    Random _colorPicker{7};
};
} // namespace tov

/*
 * Fills a step of the path as flags arrive and, on checkpoints, runs the chest that the player may
 * open. A fill is either set at once or tweened by one flag, and both go through the same flag
 * count. The chest has no stored state: it is worked out from the journey's current step and its
 * used checkpoints whenever the point is initialized, enabled or updated.
 */
#include "game/hub/journey/VezivuvJourneyPathPoint.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/kit/Kit.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"

namespace tov
{
void VezivuvJourneyPathPoint::SetFillAmount(int flags)
{
    // A tween still running would go on writing the fill and undo the value set here.
    tween::Kill(*_pointImage);
    _currentFlags = flags;
    _pointImage->_fillAmount = _fillValues.at(flags);
}

void VezivuvJourneyPathPoint::IncreaseFillAmount()
{
    tween::Kill(*_pointImage);
    // The count stops at a full step, which keeps the index within _fillValues however many flags
    // arrive.
    _currentFlags = std::min(_currentFlags + 1, VezivuvJourneyParticipant::FlagsPerStep);
    tween::FillTo(*_pointImage, _fillValues.at(_currentFlags), 0.3f)
        .SetEase(Ease::OutSine)
        .OnComplete(*this, &VezivuvJourneyPathPoint::ShowCompletedFlag);
}

void VezivuvJourneyPathPoint::ShowCompletedFlag()
{
    _completedFlag->SetActive(true);
    // The mark is set even while the map is hidden; only the punch needs an active object.
    if (GetObject().IsActiveInTree())
        tween::PunchScale(GetObject(), Vec3(0.2f, 0.2f, 0), 0.3f, {.vibrato = 6, .elasticity = 0.5f});
}

void VezivuvJourneyCheckPoint::Initialize(int globalId)
{
    VezivuvJourneyPathPoint::Initialize(globalId);
    // Ids count from 0 and labels from 1, so id 4 reads "5".
    _number->SetText(std::to_string(globalId + 1));
    _isInitialized = true;
    UpdateState();
}

void VezivuvJourneyCheckPoint::OnEnable()
{
    // Enabling may come before Initialize, when GlobalId is not yet the point's own.
    if (_isInitialized)
        UpdateState();
}

void VezivuvJourneyCheckPoint::UpdateState()
{
    const auto journey = CurrentJourney();
    // For GlobalId 5, step 4 shows the chest ahead, while step 5 or later makes it ready or
    // opened.
    if (!journey || journey->GetMyParticipant().CurrentStep < GlobalId)
        ShowChest(Chest::Ahead);
    else
        ShowChest(journey->GetMyParticipant().UsedCheckPoints.contains(GlobalId) ? Chest::Opened : Chest::Ready);
}

void VezivuvJourneyCheckPoint::ShowChest(Chest chest)
{
    // In the order of the Chest values, which index it.
    constexpr std::array Sprites{"journey/chest_ahead", "ui/chest", "ui/chest_open"};
    _chestImg->SetSprite(kit::SpriteNamed(Sprites.at(static_cast<size_t>(chest))));
    _checkBtn->SetInteractable(chest == Chest::Ready);
    _chestAnimator->Play(chest == Chest::Ready ? "Idle" : "empty");
}

Task<> VezivuvJourneyCheckPoint::OnClick()
{
    // Blocks a second click during the delay below, before the chest is drawn as opened.
    _checkBtn->SetInteractable(false);
    // The chest is marked used in the write that pays it: a game stopped before has done neither.
    Value::Map mark;
    if (const std::string used = VezivuvJourneyManager::Instance()->UseCheckPoint(GlobalId); !used.empty())
        mark[used] = true;
    AppManager::Instance()->Rewards()->DisplayMarkedRewardPages(
        {.Context = Missions_Rewards::CheckpointContext,
         .Rewards = {{"seeds", 1}, {"orbCommune", 1}},
         .ShouldBeDisplayImmediate = AppManager::GetActiveScene() == scenes::Arena,
         .Mark = std::move(mark)});

    co_await Delay(250);
    LogAnalytics("RewardsGained",
                 {{AnalyticsParameters::From, "gamemap"}, {AnalyticsParameters::Step, std::to_string(GlobalId)}});
    ShowChest(Chest::Opened);
}
} // namespace tov

/*
 * Decides on each update whether a tutorial fox is shown, and hands the pulse to one fox at a
 * time. OnUpdate asks ShouldHide first; a fox that may stay competes by priority for
 * _currentHighlight, which the icons share, then goes through Show and PlayAppearance. _status
 * records whether the fox counts as shown, so that Show and an unforced Hide act only on a change
 * and can be called every frame.
 */
#include "game/tutorial/scene/Tutorial_Fox_Icon.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/kit/Theme.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/Tutorial_Utilities.h"

namespace tov
{
namespace
{
Ref<Tutorial_Tracker> StartedFlow()
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    return manager ? manager->Data->GetStartedFlow(false) : nullptr;
}
} // namespace

// With a flow already running the fox vanishes without a tween. If that flow is its own, a later
// update can show it again.
void Tutorial_Fox_Icon::OnEnable()
{
    if (StartedFlow())
        Hide(true);
}

void Tutorial_Fox_Icon::OnDisable()
{
    if (_currentHighlight.Get() == this)
        _currentHighlight = nullptr;
}

bool Tutorial_Fox_Icon::ShouldHide() const
{
    const Ref<Tutorial_Tracker> started = StartedFlow();
    const auto& user = *CloudDatabase::SignedInUser;
    // A user flagged anonymous who has an email counts as having an account, so the icon hides for
    // them too.
    if (_hideIfNotAnonymous && user && !(user->anonymous && user->email.empty()))
        return true;
    // The icon's own running flow does not hide it here; only another one does.
    if (started && started->Flow->Access != _flowAcces)
        return true;
    if (!_flowAcces.empty() && Tutorial_Manager::Instance() &&
        Tutorial_Manager::Instance()->Data->IsResolved(_flowAcces))
        return true;
    // Walking the avatar brings the camera so close that a fox would fill the screen.
    if (const Ref<CharacterMovementManager> walk = CharacterMovementManager::Instance(); walk && walk->IsMoveModeOn())
        return true;
    return Impacts_Manager::Exists() && Impacts_Manager::Instance()->IsLevelingUp();
}

void Tutorial_Fox_Icon::OnUpdate()
{
    const Ref<AppManager> app = AppManager::Instance();
    if (!app || !app->InitDone() || _hideIfFlowInProcess.empty())
        return;
    if (ShouldHide())
        return Hide(false);
    if (_currentHighlight && !_currentHighlight->IsActive())
        _currentHighlight = nullptr;
    // An icon takes the pulse from another only with a higher priority, so that equals do not trade it every frame.
    const bool mayTake = !_currentHighlight || _currentHighlight.Get() == this ||
                         _highlightPriority > _currentHighlight->HighlightPriority();
    // The last test skips an icon that already holds the pulse and is pulsing, which would
    // otherwise restart its tween every frame. By priority, "build" with 9 takes over from
    // "donation" with 8, but not the other way round.
    if (_canBeHighLighted && mayTake && !(_currentHighlight.Get() == this && _highLighted))
    {
        if (_currentHighlight)
            _currentHighlight->StopHighLight();
        _currentHighlight = this;
        StartHighLight();
    }
    // On the frame a fox comes back, Show stops the pulse begun just above; the next update finds
    // _highLighted false and starts it again.
    Show();
    PlayAppearance();
}

void Tutorial_Fox_Icon::PlayAppearance()
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    if (_playedParticleOnce || !_startParticle || !manager || !manager->Backend()->InitDone() ||
        !IslandBuilder_SceneManager::Exists() || !IslandBuilder_SceneManager::Instance()->IsInitialized())
        return;
    // Set only after the checks above pass, so the burst waits for the tutorial data and the
    // island instead of being lost.
    _playedParticleOnce = true;
    Object& reference = *_hideIfFlowInProcess.front();
    particles::PlayOnce(GetObject(), reference.Position(), particles::StarBurst({palette::Gold, palette::Orange}));
    for (const Ref<Object>& part : _hideIfFlowInProcess)
        if (part)
        {
            part->SetScale(0);
            tween::Scale(*part, 1, 0.3f).SetEase(Ease::OutBack);
        }
}

void Tutorial_Fox_Icon::Show()
{
    if (_status)
        return;
    // A fox that comes back after a page or a flow may have been left out of view by the camera's last move.
    if (!(BuildMode_Manager::Exists() && BuildMode_Manager::Instance()->BuildMode()))
        Tutorial_Utilities::LookAtFox(GetObject());
    StopHighLight();
    for (const Ref<Object>& part : _hideIfFlowInProcess)
        if (part)
            part->SetScale(1);
    if (_tweenAnimationObject)
        _tweenAnimationObject->SetActive(true);
    _status = true;
}

void Tutorial_Fox_Icon::Hide(bool instantAndForced)
{
    const Ref<Object>& reference = _hideIfFlowInProcess.empty() ? Ref<Object>() : _hideIfFlowInProcess.front();
    // A fox can be in sight at full size before Show has ever run, and would then be skipped as
    // already hidden. The test is for at least 1 because the pulse swells the scale to 1.1.
    if (!_status && reference && reference->IsActiveInTree() &&
        glm::all(glm::greaterThanEqual(reference->Scale(), Vec3(1))))
        _status = true;
    if (!instantAndForced && !_status)
        return;
    StopHighLight();
    for (const Ref<Object>& part : _hideIfFlowInProcess)
        if (part)
        {
            // A running pulse or pop would go on writing the scale and bring the part back.
            tween::Kill(*part);
            if (instantAndForced)
                part->SetScale(0);
            else
                tween::Scale(*part, 0, 0.1f).SetEase(Ease::InBack);
        }
    if (_tweenAnimationObject)
        _tweenAnimationObject->SetActive(false);
    _status = false;
}

void Tutorial_Fox_Icon::StartHighLight()
{
    if (!_highLighted && _tweenAnimationObject)
        StartTweenHighlight();
}

void Tutorial_Fox_Icon::StopHighLight()
{
    if (_highLighted)
        StopTweenHighlight();
}

void Tutorial_Fox_Icon::StartTweenHighlight()
{
    _sequence.Kill();
    tween::Kill(*_tweenAnimationObject);
    // The pulse swings between the scale it starts from and 1.1, so it has to start from exactly
    // 1.
    _tweenAnimationObject->SetScale(1);
    _sequence = tween::Scale(*_tweenAnimationObject, 1.1f, 0.4f).SetDelay(0.5f).Forever(Loop::BackAndForth);
    _highLighted = true;
}

void Tutorial_Fox_Icon::StopTweenHighlight()
{
    _sequence.Kill();
    if (_tweenAnimationObject)
    {
        tween::Kill(*_tweenAnimationObject);
        _tweenAnimationObject->SetScale(1);
    }
    _highLighted = false;
}
} // namespace tov

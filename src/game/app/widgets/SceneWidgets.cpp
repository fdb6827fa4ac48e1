/*
 * Gives small scene components their behaviour: each turns one signal, such as a contact, a start,
 * a click or an animation's event, into a simple effect on its own object or on the references it
 * was given. They share no state with one another.
 */
#include "game/app/widgets/SceneWidgets.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/BuildSettings.h"
#include "game/app/startup/AppManager.h"
#include "game/kit/MotionWidgets.h"
#include "game/kit/Theme.h"
#include "game/player/shop/ShopManager.h"

namespace tov
{
// GetOrAdd lets several handlers on one object share its Contacts, each filtering by its own tag.
void ContactTriggerHandler::OnCreate()
{
    GetObject().GetOrAdd<Contacts>().TriggerBegan.Add(*this, [this](Collider& other) {
        if (other.GetObject().Tag() == _tag)
            _onContactEnter.Raise();
    });
}

// Switches the objects that hold the images, so whatever hangs below them appears and vanishes
// too.
void SwitchToggleUI::Show(bool on)
{
    _OnImg->GetObject().SetActive(on);
    _OffImg->GetObject().SetActive(!on);
}

void TextVersionApp::OnStart()
{
    if (auto* label = GetObject().Get<Label>())
        label->SetText(
            fmt::format("Version {} - build : {}", build::AppVersion, AppManager::Instance()->BuildVersion()));
    else
        log::Info("No text attach on {}", GetObject().Name());
}

void AnimatorController::TakeAnimator()
{
    animator = GetObject().Get<Animator>();
}

// The lookup is repeated while the reference is empty, so a play before OnStart works. Without an
// animator on the object the call does nothing.
void AnimatorController::PlayAnim(std::string_view nameAnim)
{
    if (!animator)
        TakeAnimator();
    if (animator)
        animator->Play(nameAnim);
}

void StateChangeAnim::ChangeAnimByAnimator(std::string_view animName)
{
    for (const Ref<Animator>& animator : animators)
        if (animator)
            animator->Play(animName);
}

// An index outside the list yields null, which PlayPS and StopPS pass over: with three effects, 0
// to 2 are found while -1 and 3 are not.
Ref<ParticleEmitter> AnimationEventHandler::At(int index) const
{
    return index >= 0 && index < std::ssize(_animationParticleSystems) ? _animationParticleSystems[index] : nullptr;
}

void AnimationEventHandler::PlayPS(int index)
{
    if (const auto particles = At(index))
        particles->Play();
}

void AnimationEventHandler::StopPS(int index)
{
    if (const auto particles = At(index))
        particles->Stop();
}

// Every particle slot and the animator have to be filled before this is called; StateChangeAnim is
// the one that passes over empty slots.
void UIAnimationWithParticules::PlayUIAnimationAndParticules()
{
    for (const Ref<ParticleEmitter>& particles : _particles)
        particles->Play();
    _animator->Play("anim_Play");
}

void UIAnimationWithParticules::StopUIAnimationAndParticules()
{
    for (const Ref<ParticleEmitter>& particles : _particles)
        particles->Stop();
    _animator->Play("anim_Stop");
}

void UIOpenShopButton::OnStart()
{
    GetObject().Require<Button>().Clicked.Add(*this, [] { ShopManager::Instance()->RequestShopOpening("seeds"); });
}
} // namespace tov

/*
 * Fills the icons of the reward pages and plays the end of the locked ones. Unlock opens the
 * padlock, which starts RevealAndDispose: the words appear, the subclass's Linger runs, the icon
 * shrinks, and OnDisposed tells the page that it may go on. Init comes before Unlock, since it
 * sets the picture, the texts and a feature's target.
 */
#include "game/player/rewards/RewardIcons.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/player/effects/PadlockAnimated.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void ResourceIcon::Init(const RewardIconData& data)
{
    using enum EnumManager::RewardType;
    _iconimageComponent->SetSprite(data.IconSprite);
    // Even a single one shows its count, so that the page reads as a list of what was won.
    if (data.NbEarned >= 1)
        _textNb->SetText(fmt::format("x{}", data.NbEarned));
    if (data.RewardType == xp)
        _secondaryText->SetText("XP");
    // The two orbs differ only by their colour, which a newcomer cannot yet read.
    if (_nameText && (data.RewardType == orbRare || data.RewardType == orbCommune))
        KeepTranslated(*_nameText, data.RewardType == orbRare ? "p_orbe_rare" : "p_orbe_common");
}

void LockedIcon::SetPicture(const SpritePtr& sprite)
{
    _iconimageComponent->SetSprite(sprite);
    // The mask takes the same sprite, so the grey covers exactly the outline of the picture.
    _greyMask->SetSprite(sprite);
}

void LockedIcon::Unlock()
{
    // The listener is added first, so that an unlocking that ends at once is still heard.
    _padlock->OnUnlock.Add(*this, [this] { Start(RevealAndDispose()); });
    _padlock->Unlock();
}

Routine LockedIcon::RevealAndDispose()
{
    _greyMask->GetObject().SetActive(false);
    _bottomGO->SetActive(true);
    co_await Linger();
    co_await tween::Scale(GetObject(), 0, 0.3f).SetEase(Ease::OutSine);
    OnDisposed.Raise();
}

void FeatureIcon::Init(const FeatureIconData& data, Ref<Object> target)
{
    _target = target;
    SetPicture(data.IconSprite);
    SetTranslatedText(*_featureNameText, "ui_reward_" + data.Name);
}

Routine FeatureIcon::Linger()
{
    Object& image = _iconimageComponent->GetObject();
    if (_target)
    {
        co_await Seconds(_delayBtwUnlockAndDispose);
        PlaySound("InventoryWoosh");
        // The move and the shrinking start together and last equally long, so awaiting the second
        // covers both.
        tween::Move(image, _target->Position(), _moveToUIDuration).SetSnapping(_moveToSnapping).SetEase(_moveToEase);
        co_await tween::Scale(image, 0, _moveToUIDuration).SetEase(_descaleEase);
    }
    // The effect hangs under the icon and not under the image, which has shrunk to nothing by now
    // after a flight. It is placed where the image ended, at the target or on the spot.
    auto& effect = Instantiate<ParticleEmitter>(_disposeEffect, GetObject(), "DisposeEffect");
    effect.GetObject().SetPosition(image.Position());
    effect.Play();
    // The wait stops 0.35 s early because RevealAndDispose then shrinks the icon for 0.3 s: a
    // burst of 0.7 s is waited on for 0.35 s. The duration has to stay above 0.35 s for there to
    // be a wait.
    co_await Seconds(effect._settings.duration - 0.35f);
}

void PropsIcon::Init(const SpritePtr& sprite, const std::string& nameId, std::string typeText)
{
    SetPicture(sprite);
    SetTranslatedText(*_propNameText, nameId);
    _typeText->SetText(std::move(typeText));
}

Routine PropsIcon::Linger()
{
    co_await Seconds(1.5);
}
} // namespace tov

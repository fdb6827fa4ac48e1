#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/player/rewards/RewardIconData.h"

namespace tov
{
class Image;
class Label;
class PadlockAnimated;

// One thing on a reward page.
class ARewardIcon : public Component
{
public:
    Ref<Image> ImageComp() const { return _iconimageComponent; }

    Ref<Image> _iconimageComponent;
};

// A currency, xp or orbs, with the count when there are several.
class ResourceIcon : public ARewardIcon
{
public:
    void Init(const RewardIconData& data);

    Ref<Label> _textNb;
    Ref<Label> _secondaryText;
    // Names the kind of orb.
    Ref<Label> _nameText;
};

// Something new, greyed behind a padlock until it is unlocked; it then shows its name for a while, and goes.
class LockedIcon : public ARewardIcon
{
public:
    void Unlock();

    Event<> OnDisposed;

    Ref<Image> _greyMask;
    Ref<Object> _bottomGO;
    Ref<PadlockAnimated> _padlock;

protected:
    void SetPicture(const SpritePtr& sprite);
    // What it does between its unlocking and its shrinking away.
    virtual Routine Linger() = 0;

private:
    Routine RevealAndDispose();
};

// An unlocked feature, which flies to where the player will find it.
class FeatureIcon : public LockedIcon
{
public:
    // Without a target it goes where it stands.
    void Init(const FeatureIconData& data, Ref<Object> target);

    Ref<Label> _featureNameText;
    float _delayBtwUnlockAndDispose = 1;
    // An object with a particle emitter.
    Template _disposeEffect;
    float _moveToUIDuration = 1;
    bool _moveToSnapping = false;
    Ease _moveToEase = Ease::InOutCubic;
    Ease _descaleEase = Ease::InCubic;

private:
    Routine Linger() override;

    Ref<Object> _target;
};

// An item of the catalogue.
class PropsIcon : public LockedIcon
{
public:
    void Init(const SpritePtr& sprite, const std::string& nameId, std::string typeText);

    Ref<Label> _propNameText;
    Ref<Label> _typeText;

private:
    Routine Linger() override;
};
} // namespace tov

#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <array>

namespace tov
{
class Button;
class Image;
class ImageSequenceAnimator;
class Label;
class VolunteerCharacterData;
class VolunteerItem2D;
class VolunteersTaskData;

// A volunteer's animated figure on its card: each state is a sequence of pictures taken from its model.
class Volunteer2DSpriteItem : public Component
{
public:
    enum class SpriteType
    {
        None = -1,
        Unlock,
        GoToWork,
        BusyIdle,
        GoToSleep,
        FreeIdle
    };
    static constexpr int SequenceCount = 5;

    void Initialize(VolunteerItem2D& card, SpriteType type);
    void GoToWork();
    void GoToSleep();
    void SetFree();
    void SetBusy();
    void UnlockVolunteer();
    SpriteType Shown() const { return _spriteType; }

    std::array<Ref<ImageSequenceAnimator>, SequenceCount> _imageSequences;

private:
    // Shows the sequence; `then` follows the end of its first pass.
    void Switch(SpriteType type, void (Volunteer2DSpriteItem::*then)() = nullptr);

    SpriteType _spriteType = SpriteType::None;
    Ref<VolunteerItem2D> _volunteer2DItem;
};

// A volunteer of the shown center, as a card of the panel: locked, free or at work.
class VolunteerItem2D : public Component
{
public:
    enum class StateType
    {
        None = -1,
        Lock,
        Free,
        Busy
    };

    void Initialize(VolunteerCharacterData& volunteer, bool hasLevelUpRecently);
    void GoToWork(Ref<VolunteersTaskData> task);
    void GoToSleep(Ref<VolunteersTaskData> task);
    void OpenUnlockInfoPopUp();

    VolunteerCharacterData* Volunteer() const { return _volunteer.Get(); }
    StateType State() const { return _stateType; }
    Volunteer2DSpriteItem* Figure() const { return _volunteer2DSprite.Get(); }

    Ref<Image> _volunteerLockImage;
    Ref<Button> _volunteerLockButton;
    // By cause.
    std::array<SpritePtr, 4> _volunteerLockSprites;
    Ref<Object> _newIcon;
    Ref<Object> _spriteItemTransform;
    // By state: locked, free, busy.
    std::array<Ref<Object>, 3> _states;
    Ref<Label> _voluteerNameText;

private:
    void ShowState(StateType state);
    void ShowVolunteerState();
    void WaitForUpgrade();
    void UpgradeAccepted();

    Ref<VolunteerCharacterData> _volunteer;
    Ref<Volunteer2DSpriteItem> _volunteer2DSprite;
    StateType _stateType = StateType::None;
    bool _isWaitingForUpgrade = false;
};

// The template of a card, and those of the figures, "LumoVolunteers/VolunteersSpriteSheet/sprite_<id>".
void BuildVolunteerCard(Object& card);
void RegisterVolunteerFigures();
} // namespace tov

/*
 * Builds a volunteer's card, ties it to the volunteer's data and plays the animated figure on it.
 * The card's state picks which of the lock, free and busy objects is visible, while the figure
 * keeps its own current sequence; the card's handlers change the two together. BuildVolunteerCard
 * must have filled the fields and the figures' templates must be registered before Initialize
 * runs. From then on the volunteer's events drive the card, except that a fresh unlock is held
 * back until the panel reports that the upgrade was accepted.
 */
#include "game/volunteers/panel/VolunteerItem2D.h"

#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Kit.h"
#include "game/player/effects/ImageAnimations.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/characters/VolunteerCharacterData.h"
#include "game/volunteers/panel/VolunteerLooks.h"
#include "game/volunteers/panel/VolunteerPopUp.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"

namespace tov
{
using kit::Style;

void Volunteer2DSpriteItem::Initialize(VolunteerItem2D& card, SpriteType type)
{
    _volunteer2DItem = card;
    for (const Ref<ImageSequenceAnimator>& sequence : _imageSequences)
        sequence->GetObject().SetActive(false);
    _spriteType = type;
    // Shown but not started; Switch does the starting. `type` must be a real sequence, since None
    // is -1 and would be used as the index.
    _imageSequences[static_cast<int>(type)]->GetObject().SetActive(true);
}

void Volunteer2DSpriteItem::Switch(SpriteType type, void (Volunteer2DSpriteItem::*then)())
{
    // None stands until Initialize has run, and has no sequence to hide.
    if (_spriteType != SpriteType::None)
    {
        ImageSequenceAnimator& shown = *_imageSequences[static_cast<int>(_spriteType)];
        shown.StopAnimation();
        shown.GetObject().SetActive(false);
    }
    _spriteType = type;
    ImageSequenceAnimator& sequence = *_imageSequences[static_cast<int>(type)];
    sequence.GetObject().SetActive(true);
    sequence.StopAnimation();
    // The idle sequences come without `then`: nothing follows them until another call switches the
    // figure.
    if (!then)
        return sequence.StartAnimation();
    // `sequence` refers to the animator itself and not to a local variable, so the callback may
    // use it after Switch has returned.
    sequence.StartAnimation(Bind<>(*this, [this, then, &sequence] {
        sequence.StopAnimation();
        (this->*then)();
    }));
}

void Volunteer2DSpriteItem::UnlockVolunteer()
{
    // Starts a chain of three: Unlock, then GoToSleep, then FreeIdle through SetFree. GoToWork has
    // a shorter one that ends in BusyIdle.
    Switch(SpriteType::Unlock, &Volunteer2DSpriteItem::GoToSleep);
}

void Volunteer2DSpriteItem::GoToWork()
{
    Switch(SpriteType::GoToWork, &Volunteer2DSpriteItem::SetBusy);
}

void Volunteer2DSpriteItem::GoToSleep()
{
    Switch(SpriteType::GoToSleep, &Volunteer2DSpriteItem::SetFree);
}

void Volunteer2DSpriteItem::SetBusy()
{
    Switch(SpriteType::BusyIdle);
}

void Volunteer2DSpriteItem::SetFree()
{
    Switch(SpriteType::FreeIdle);
}

void VolunteerItem2D::Initialize(VolunteerCharacterData& volunteer, bool hasLevelUpRecently)
{
    _volunteer = volunteer;
    // Must be spelled exactly as in RegisterVolunteerFigures, or the figure is not found.
    const std::string path = fmt::format("{}/{}/sprite_{}", VolunteersCenterController::PATH_LUMO_VOLUNTEER_FOLDER,
                                         VolunteersCenterController::PATH_VOLUNTEER_SPRITE_CHARACTER, volunteer.ID());
    const Template build = Templates::Get().Find(path);
    // Leaves before any event is followed, so a card without a figure stays as it was built, with
    // its states hidden.
    if (!build)
        return log::Warning("The volunteer {} has no figure", volunteer.ID());
    auto& figure = Instantiate<Volunteer2DSpriteItem>(build, *_spriteItemTransform);
    _volunteer2DSprite = figure;
    figure.Initialize(*this, Volunteer2DSpriteItem::SpriteType::Unlock);

    // Both marks are needed: the center has a level-up to show and this volunteer was unlocked
    // recently. The card then poses as locked, although the volunteer no longer is, until the
    // upgrade is accepted.
    if (hasLevelUpRecently && volunteer.HasBeenUnlockRecently)
    {
        figure.GetObject().SetActive(false);
        ShowState(StateType::Lock);
        WaitForUpgrade();
    }
    else
        ShowVolunteerState();

    _volunteerLockButton->Clicked.Add(*this, &VolunteerItem2D::OpenUnlockInfoPopUp);
    // An unlock while the card is open does not change its look at once; it too waits for the
    // acceptance.
    volunteer.OnUnlock.Add(*this, &VolunteerItem2D::WaitForUpgrade);
    volunteer.OnRunTaskFromVolunteer.Add(*this, &VolunteerItem2D::GoToWork);
    volunteer.OnClaimTaskFromVolunteer.Add(*this, &VolunteerItem2D::GoToSleep);
    _voluteerNameText->SetText(volunteer.Name());
    // The cause is the index of its picture. One outside 0 to 3 leaves the picture that the card
    // was built with.
    if (const int cause = static_cast<int>(volunteer.Type()); cause >= 0 && cause < std::ssize(_volunteerLockSprites))
        _volunteerLockImage->SetSprite(_volunteerLockSprites[cause]);
    App_Broadcast::OnLanguageUpdate.Add(*this, [this] { _voluteerNameText->SetText(_volunteer->Name()); });
}

void VolunteerItem2D::ShowVolunteerState()
{
    VolunteerCharacterData& volunteer = *_volunteer;
    // A locked volunteer leaves here, so its HasBeenUnlockRecently is not cleared below.
    if (!volunteer.IsUnlocked())
        return ShowState(StateType::Lock);
    ShowState(volunteer.IsRunningTask() ? StateType::Busy : StateType::Free);
    _newIcon->SetActive(volunteer.IsNew);
    if (volunteer.IsRunningTask())
        _volunteer2DSprite->SetBusy();
    else
        _volunteer2DSprite->SetFree();
    // Shown unlocked once: at a later level-up it is an old hand.
    volunteer.HasBeenUnlockRecently = false;
}

void VolunteerItem2D::ShowState(StateType state)
{
    // Hidden before the new state is shown, so that repeating the current state ends with it
    // visible. The remaining state needs no call, as BuildVolunteerCard hides all three.
    if (_stateType != StateType::None && _states[static_cast<int>(_stateType)])
        _states[static_cast<int>(_stateType)]->SetActive(false);
    _stateType = state;
    _states[static_cast<int>(state)]->SetActive(true);
    if (_volunteer2DSprite)
        _volunteer2DSprite->GetObject().SetActive(state != StateType::Lock);
    _voluteerNameText->GetObject().SetActive(state != StateType::Lock);
}

void VolunteerItem2D::WaitForUpgrade()
{
    // Initialize and OnUnlock can both lead here; the flag keeps the card from following the panel
    // twice.
    if (_isWaitingForUpgrade)
        return;
    const auto display = VolunteersCenterDisplayManager::Instance();
    // Returns before the flag is set, so a later call can try again once there is a panel.
    if (!display || !display->_volunteerCenterPanel)
        return;
    _isWaitingForUpgrade = true;
    display->_volunteerCenterPanel->OnUpgradeAccepted.Add(*this, &VolunteerItem2D::UpgradeAccepted);
}

void VolunteerItem2D::UpgradeAccepted()
{
    if (!_isWaitingForUpgrade || !_volunteer2DSprite)
        return;
    // Comes before the animation, because the figure's object is inactive while the card is
    // locked.
    ShowState(StateType::Free);
    _volunteer2DSprite->UnlockVolunteer();
    _newIcon->SetActive(true);
    _isWaitingForUpgrade = false;
    // The unlock has now been shown, so a card built later for this volunteer starts in its plain
    // state.
    _volunteer->HasBeenUnlockRecently = false;
    // The panel outlasts this one acceptance: still listening, the card would be called again at
    // the next level-up.
    VolunteersCenterDisplayManager::Instance()->_volunteerCenterPanel->OnUpgradeAccepted.Remove(*this);
}

void VolunteerItem2D::GoToWork(Ref<VolunteersTaskData> /*task*/)
{
    if (!_volunteer2DSprite)
        return;
    // Hides the badge on this card; the volunteer's own IsNew is not changed here.
    _newIcon->SetActive(false);
    ShowState(StateType::Busy);
    _volunteer2DSprite->GoToWork();
}

void VolunteerItem2D::GoToSleep(Ref<VolunteersTaskData> /*task*/)
{
    if (!_volunteer2DSprite)
        return;
    ShowState(StateType::Free);
    _volunteer2DSprite->GoToSleep();
}

void VolunteerItem2D::OpenUnlockInfoPopUp()
{
    const auto display = VolunteersCenterDisplayManager::Instance();
    if (!display || !display->volunteerPopUp || !_volunteer)
        return;
    // The translated text carries the mark {level}: for a volunteer of unlock level 5 it is
    // replaced by "5".
    const std::string text =
        text::Replace(Translate("p_volunteer_unlock_volunteer"), "{level}", std::to_string(_volunteer->UnlockLevel()));
    display->volunteerPopUp->OpenPopUp(text, _volunteerLockImage->GetSprite());
}

void BuildVolunteerCard(Object& object)
{
    auto& card = object.Add<VolunteerItem2D>();
    const auto face = kit::Box(object).Size(280, 320).Card("Card");
    card._spriteItemTransform = face.Area("Figure").Dock(Edge::Top, 210, {10, 6, 10, 0});
    const auto name = face.Label("Name", Style::Heading).Dock(Edge::Bottom, 60, {8, 0, 8, 46});
    name->SetFontSize(40).ShrinkToFit(32).SetWrap(false);
    card._voluteerNameText = name;

    const auto free = face.Label("Free", Style::Note, "p_volunteer_free").Dock(Edge::Bottom, 44, {8, 0, 8, 10});
    free->SetFontSize(32).SetColor(palette::Leaf);
    const auto busy = face.Label("Busy", Style::Note, "p_volunteer_busy").Dock(Edge::Bottom, 44, {8, 0, 8, 10});
    busy->SetFontSize(32).SetColor(palette::Orange);
    // Stretched over the whole face, so a tap anywhere on a locked card asks for the unlock info.
    const auto lock = face.Hotspot("Lock").Stretch();
    lock.Shape("Back", palette::Stone.WithAlpha(0.5f), 30).Stretch({6, 6, 6, 6});
    card._volunteerLockImage =
        lock.Icon("Padlock", "volunteers/lock_abeilles", 140).CenterOn(Align::Center, {0, 40}, {140, 140});
    card._volunteerLockSprites = volunteer_looks::CausePictures("lock");
    const auto locked =
        lock.Label("Locked", Style::Caption, "p_volunteer_locked").Dock(Edge::Bottom, 70, {8, 0, 8, 30});
    locked->SetFontSize(36);
    card._volunteerLockButton = lock;
    // The order must follow StateType, whose values 0, 1 and 2 are the indices that ShowState
    // uses.
    card._states = {lock.Root(), free.Root(), busy.Root()};
    for (const Ref<Object>& state : card._states)
        state->SetActive(false);

    const auto isNew = face.Badge("New").CenterOn(Align::TopRight, {-30, -16}, {136, 56}).Hidden();
    SetTranslatedText(*isNew, "p_volunteer_new");
    isNew->SetFontSize(30).ShrinkToFit(26);
    card._newIcon = isNew.Root();
}
} // namespace tov

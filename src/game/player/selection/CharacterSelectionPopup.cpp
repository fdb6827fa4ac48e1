/*
 * Lets a player choose an animal and a name, and offers that choice while no name is stored. The
 * starter reads the stored name when the island is ready and activates the popup's object, whose
 * OnEnable prepares the preview. Arrows and swipes both go through NextCharacter, and
 * CharacterManager holds the current choice. Validation sets the name first; only once it is
 * accepted is the character index handed to PlayerManager and the object deactivated, which runs
 * OnDisable.
 */
#include "game/player/selection/CharacterSelectionPopup.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/app/ads/AttributionManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/island/avatar/CharacterCustomization.h"
#include "game/island/avatar/CharacterManager.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/PlayerManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void CharacterSelectionPopup::OnEnable()
{
    _inputFieldInfos->SetEnabled(false);
    NextCharacter(0);
    CharacterManager::Instance()->CameraRig().SetActive(true);
    _portrait->SetTexture(CharacterManager::Instance()->Portrait());
    AttributionManager::Instance()->TrackEvent(AttributionEvents::game_tutorial_avatar_started, true);
}

void CharacterSelectionPopup::OnDisable()
{
    // Without this, a touch that ends after the next opening could be timed from a start seen in
    // the last one.
    _fingerDownTime.reset();
    // The scene may be going away instead.
    if (GetObject().IsActive())
        return;
    CharacterManager::Instance()->CameraRig().SetActive(false);
    CharacterCustomization::Instance()->TakePicture(true);
}

void CharacterSelectionPopup::OnUpdate()
{
    for (const Touch& touch : Input::Get().Touches())
    {
        if (touch.phase == TouchPhase::Began)
            _fingerDownTime = Time::RealNow();
        else if (touch.phase == TouchPhase::Ended && _fingerDownTime)
            Swipe(touch.position.x - touch.start.x, Time::RealNow() - *_fingerDownTime);
    }
}

void CharacterSelectionPopup::Swipe(float distance, double seconds)
{
    // With the default limits, 60 pixels in 0.2 seconds is a swipe, while exactly 40 pixels is
    // not. A finger moving right goes back one character, as the left arrow does.
    if (seconds <= _timeThreshold && std::abs(distance) > _swipeThreshold)
        NextCharacter(distance > 0 ? -1 : 1);
}

void CharacterSelectionPopup::NextCharacter(int amount)
{
    CharacterManager::Instance()->ChangeCharacter(amount);
}

Task<> CharacterSelectionPopup::CheckButtonClickListener()
{
    // Read once before the wait, so that the message below is chosen for the name that was sent,
    // whatever is typed meanwhile.
    const std::string name = _inputField->Text();
    // The button is off while the name is being set, and on again before the result is looked at,
    // so a refused player can try again.
    _button->SetInteractable(false);
    const Outcome<std::string> refusal = co_await PlayerManager::Instance()->SetName(name).Settled();
    _button->SetInteractable(true);
    // An empty string means the name was accepted, and any other string is the text key of the
    // refusal. A failed call has no string at all, so it is tested first. An empty name gets its
    // own message in either case, and a failed call with a name gets the last key.
    if (!refusal || !refusal->empty())
    {
        SetTranslatedText(*_inputFieldInfos, name.empty() ? "p_perso_select_05"
                                             : refusal    ? *refusal
                                                          : "p_perso_select_06");
        _inputFieldInfos->SetEnabled(true);
        co_return;
    }
    // Before the popup closes, so that the picture taken then is of the chosen animal.
    PlayerManager::Instance()->SetCharacterIndex(CharacterManager::Instance()->CurrentCharacterIndex());
    // The index is set and the popup closed before the journey check and both notices, so their
    // listeners find the choice complete.
    GetObject().SetActive(false);
    VezivuvJourneyManager::Instance()->CheckJourney();
    OnValidation.Raise();
    App_Broadcast::Broadcast(BroadcastType::onCharacterSelected);
}

void CharacterSelectionStarter::OnEnable()
{
    ListenWhileEnabled(IslandBuilder_SceneManager::OnInitDone, &CharacterSelectionStarter::Offer);
}

Task<> CharacterSelectionStarter::Offer()
{
    // A player who never chose a name has none stored; one who chose the default keeps it.
    const Outcome<Snapshot> name = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "name").Settled();
    // A failed read opens nothing: only a successful read that finds no value does, so a player
    // with a name isn't asked again because the database couldn't be reached.
    if (_popup && name && !name->Exists())
        _popup->GetObject().SetActive(true);
}

void AddCharacterSelection(Object& scene)
{
    using Popup = CharacterSelectionPopup;
    Object& host = scene.AddChild("CharacterSelection");
    const auto body = kit::Dialog(host, "Canvas", "p_perso_select_01",
                                  {.tone = kit::Tone::Violet, .order = kit::order::Counters + 10});
    auto& popup = body.canvas.Add<Popup>();
    auto& registration = host.Add<Force_IdentifiedObject_Referencement>();
    registration.appIdentifiedObject = body.canvas.Add<App_IdentifiedObject>("character_selection");
    registration.registerOnCreate = true;
    // The starter sits on the host and not on the popup's canvas, because it must be enabled to
    // hear the island's event while the popup is still hidden.
    host.Add<CharacterSelectionStarter>()._popup = popup;

    const kit::Box stage = body.Well("Stage").Height(620);
    stage.Picture("Rays", "ui/rays")
        .CenterOn(Align::Center, {}, {640, 640})
        .Add<Rotate_Object>(Rotate_Object::Axes::Z, -12);
    // Created without a picture, since OnEnable sets its texture at each opening.
    popup._portrait = stage.Picture("Portrait", {});
    stage.IconButton("Previous", "ui/arrow_left", kit::Tone::Blue).Pin(Align::Left, {20, 0}).OnClick(popup, [&popup] {
        popup.NextCharacter(-1);
    });
    stage.IconButton("Next", "ui/arrow_right", kit::Tone::Blue).Pin(Align::Right, {-20, 0}).OnClick(popup, [&popup] {
        popup.NextCharacter(1);
    });

    body.Label("Question", kit::Style::Body, "p_perso_select_02");
    // These limits only shape what can be typed. SetName still decides whether the name is
    // accepted.
    popup._inputField = body.TextField("Name", "p_perso_select_03")->SetMaxLength(16).SetFilter([](char32_t character) {
        return text::IsLetterOrDigit(character) || character == ' ' || character == '-' || character == '_';
    });
    popup._inputFieldInfos = body.Label("Feedback", kit::Style::Warning).Height(52);
    popup._button = body.Button("Validate", "p_perso_select_04").OnClick(popup, &Popup::CheckButtonClickListener);
    // Submitting the field clicks the button, so both ways of confirming end in
    // CheckButtonClickListener.
    popup._inputField->Submitted.Add(*popup._button, &Button::Click);
}
} // namespace tov

/*
 * Animates a character's face and switches what it wears and holds. Each frame OnUpdate moves held
 * objects to the hands, advances the blink timer and turns a change of _emotions into an event,
 * which ChangeEmotion answers. Eyelids and the sad face are both driven by AnimateBlendShape, and
 * the flags _canBlink and _routineIsPlaying keep a blink from starting during another animation.
 * Whatever stops routines must therefore reset those flags too.
 */
#include "game/island/avatar/Character.h"

#include "core/Random.h"
#include "engine/render/model/Models.h"
#include "game/player/PlayerManager.h"

namespace tov
{
namespace
{
constexpr float FullWeight = 100;
constexpr float EyelidSeconds = 0.2f;
constexpr float EmotionSeconds = 0.4f;
constexpr float SecondsBetweenBlinks = 5;

int RandomIndexOf(const auto& set)
{
    // An empty set needs no check here: the Display methods return before they use the index.
    return random::Range(0, static_cast<int>(set.size()));
}

void Follow(const Ref<Object>& held, const Ref<Object>& hand)
{
    // Held objects are not made children of the hand, so their place and rotation are copied each
    // frame.
    if (held)
        held->SetPosition(hand->Position()).SetRotation(hand->Rotation());
}

void Toggle(const Ref<Object>& held)
{
    if (held)
        held->SetActive(!held->IsActive());
}
} // namespace

void Character::OnStart()
{
    // Makes the starting emotion count as already seen, so the first frame raises no event.
    _buffer = _emotions;
    OnEmotionChange.Add(*this, &Character::ChangeEmotion);
}

void Character::OnDisable()
{
    // Hidden in the middle of a blink, it would come back with its eyes shut for good.
    if (!_canBlink && _routineIsPlaying && _skinRenderer)
    {
        SetWeight(Eyelids, _openEyesValue);
        _eyesIsClosed = false;
    }
    StopRoutines();
}

void Character::OnUpdate()
{
    Follow(_leftObjectGrabed, _leftEmpty);
    Follow(_rightObjectGrabed, _rightEmpty);
    Blink();
    // Compares with the previous frame, so a change that is undone before the next update goes
    // unnoticed.
    if (_emotions != _buffer)
        OnEmotionChange.Raise(_emotions);
    _buffer = _emotions;
}

int Character::DisplayAccessory(const std::vector<Ref<Object>>& set, int index)
{
    if (set.empty())
    {
        log::Warning("accessory set is not filled for character {}", GetObject().Name());
        return -1;
    }
    const int count = static_cast<int>(set.size());
    // One extra place after the last item stands for none. With 3 items, index -1 wraps to place 3
    // and yields -1, as does index 3, while index 4 wraps to 0. Stepping through the indices thus
    // passes "nothing worn" once per round.
    const int place = Wrap(index, count + 1);
    const int applied = place == count ? -1 : place;
    for (int i = 0; i < count; ++i)
        set[i]->SetActive(i == applied);
    return applied;
}

int Character::DisplaySkin(int index)
{
    if (_skins.empty())
    {
        log::Warning("skin set is not filled for character {}", GetObject().Name());
        return 0;
    }
    // No place for none here: with 3 skins, 3 becomes 0 and -1 becomes 2.
    const int applied = Wrap(index, static_cast<int>(_skins.size()));
    SetModelMaterial(*_skinRenderer, _skins[applied]);
    return applied;
}

void Character::DisplayAllAccessories(bool show)
{
    const PlayerManager::CharacterStruct& worn = PlayerManager::Instance()->Character;
    DisplayHat(show ? worn.HatIndex : -1);
    DisplayCollar(show ? worn.CollarIndex : -1);
    DisplayBelt(show ? worn.BeltIndex : -1);
    DisplaySkin(worn.SkinIndex);
}

void Character::DisplayRandomAccessories()
{
    DisplayHat(RandomIndexOf(_hatObjects));
    DisplayCollar(RandomIndexOf(_neckObjects));
    DisplayBelt(RandomIndexOf(_beltObjects));
    DisplaySkin(RandomIndexOf(_skins));
}

void Character::ChangeEmotion(Emotions emotion)
{
    // Ends a running blink as well, and holds back new ones until the face's animation has
    // finished.
    StopRoutinesStopBlinking();
    const auto allowBlinking = [this] { _canBlink = true; };
    _crownObject->SetActive(emotion == Emotions::Neutral);
    _dunceCapObject->SetActive(false);
    if (emotion == Emotions::Sad)
        Start(AnimateBlendShape(SadFace, EmotionSeconds, 0, FullWeight, allowBlinking));
    else
    {
        DisplayHat(-1);
        // Starts from the present weight, so a sad face that was cut short relaxes without a jump.
        Start(AnimateBlendShape(SadFace, EmotionSeconds, _weights[SadFace], 0, allowBlinking));
    }
    OpenEyes();
}

void Character::CloseEyes(Callback callback)
{
    MoveEyelids(FullWeight, EyelidSeconds, true, std::move(callback));
}

void Character::OpenEyes(Callback callback)
{
    // Time shrinks with the distance, so the lids open at the speed they close. With an open value
    // of 25 they travel 75 of 100, which takes 0.75 * 0.2 = 0.15 seconds.
    MoveEyelids(_openEyesValue, (FullWeight - _openEyesValue) / FullWeight * EyelidSeconds, false, std::move(callback));
}

void Character::MoveEyelids(float weight, float seconds, bool closed, Callback callback)
{
    StopEyesRoutine();
    _eyesRoutine = Start(AnimateBlendShape(Eyelids, seconds, _weights[Eyelids], weight, [this, closed, callback] {
        _eyesIsClosed = closed;
        // Cleared before the callback, which may start the next movement. Otherwise
        // StopEyesRoutine would take the finished one for a running one and allow blinking halfway
        // through a blink.
        _eyesRoutine = {};
        if (callback)
            callback();
    }));
}

void Character::StopEyesRoutine()
{
    if (!_eyesRoutine)
        return;
    _eyesRoutine.Stop();
    _canBlink = true;
}

void Character::StopRoutines()
{
    Component::StopRoutines();
    // A stopped routine does not reach the lines that reset these flags, so they are reset here;
    // left alone, they would block blinking.
    _routineIsPlaying = false;
    _canBlink = true;
}

void Character::StopRoutinesStopBlinking()
{
    StopRoutines();
    // Has to follow StopRoutines, which sets the flag to true.
    _canBlink = false;
}

void Character::SetOpenEyesValue(float value)
{
    // Kept below full weight, so that closing open lids always has a distance to cover. With equal
    // ends, AnimateBlendShape would return without the callback that reopens them.
    _openEyesValue = std::clamp(value, 0.f, FullWeight - 1);
}

void Character::Blink()
{
    if (_eyesIsClosed || _routineIsPlaying || !_canBlink)
        return;
    _timePassedBlink += Time::Delta();
    if (_timePassedBlink < SecondsBetweenBlinks)
        return;
    // Stays false until the eyes are open again, which also covers the moment between closing and
    // opening.
    _canBlink = false;
    _timePassedBlink = 0;
    CloseEyes([this] { OpenEyes([this] { _canBlink = true; }); });
}

Routine Character::AnimateBlendShape(Shape shape, float time, float start, float end, Callback callback)
{
    if (time == 0 || start == end)
    {
        log::Info("Animate Blend Shape will do nothing, please try changing parameters");
        co_return;
    }
    _routineIsPlaying = true;
    for (float elapsed = Time::Delta(); elapsed < time; elapsed += Time::Delta())
    {
        // Halfway through a move from 0 to 100 the weight is 50.
        SetWeight(shape, std::lerp(start, end, elapsed / time));
        co_await NextFrame();
    }
    // The loop stops short of the full time, so the exact end value is set here, also when a
    // single frame lasts longer than the whole animation.
    SetWeight(shape, end);
    // Reset before the callback, since the callback may start another animation that sets it to
    // true again.
    _routineIsPlaying = false;
    callback();
}

void Character::SetWeight(Shape shape, float weight)
{
    _weights[shape] = weight;
    SetModelWeight(*_skinRenderer, shape, weight / FullWeight);
}

void Character::GrabObjectLeft(Object& object)
{
    if (!_leftObjectGrabed)
        _leftObjectGrabed = object;
}

void Character::GrabObjectRight(Object& object)
{
    if (!_rightObjectGrabed)
        _rightObjectGrabed = object;
}

void Character::ToggleLeftGrabedObject()
{
    Toggle(_leftObjectGrabed);
}

void Character::ToggleRightGrabedObject()
{
    Toggle(_rightObjectGrabed);
}
} // namespace tov

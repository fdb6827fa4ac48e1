#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <vector>

namespace tov
{
// An animal's model: what it wears, its skin, its face and what it holds. CharacterModel.h builds one.
class Character : public Component
{
public:
    enum class Emotions
    {
        Neutral,
        Sad
    };
    using EmotionEvent = Event<Emotions>;
    using Callback = std::function<void()>;

    // An index wraps round its set, in which -1 is none (skins have no such entry). Each yields the one it applied.
    int DisplayHat(int index) { return DisplayAccessory(_hatObjects, index); }
    int DisplayCollar(int index) { return DisplayAccessory(_neckObjects, index); }
    int DisplayBelt(int index) { return DisplayAccessory(_beltObjects, index); }
    int DisplaySkin(int index);
    // The player's accessories or none, and the player's skin either way.
    void DisplayAllAccessories(bool show);
    void DisplayRandomAccessories();

    // Neutral is the winner's face: it swaps the hat for a crown.
    void ChangeEmotion(Emotions emotion);
    void OpenEyes(Callback callback = {});
    void CloseEyes(Callback callback = {});
    void StopEyesRoutine();
    void StopRoutines();
    void StopRoutinesStopBlinking();
    bool EyesIsClosed() const { return _eyesIsClosed; }
    void SetEyesIsClose(bool state) { _eyesIsClosed = state; }
    // How far the lids of open eyes hang, from 0 to 99.
    float OpenEyesValue() const { return _openEyesValue; }
    void SetOpenEyesValue(float value);

    // A hand that is already full keeps what it has.
    void GrabObjectLeft(Object& object);
    void GrabObjectRight(Object& object);
    void ToggleLeftGrabedObject();
    void ToggleRightGrabedObject();
    bool IsGrabingLeftObject() const { return static_cast<bool>(_leftObjectGrabed); }
    bool IsGrabingRightObject() const { return static_cast<bool>(_rightObjectGrabed); }

    EmotionEvent OnEmotionChange;
    // The face follows a change of this on the next frame.
    Emotions _emotions = Emotions::Neutral;
    Ref<Object> _crownObject;
    Ref<Object> _dunceCapObject;
    std::vector<Ref<Object>> _hatObjects;
    std::vector<Ref<Object>> _neckObjects;
    std::vector<Ref<Object>> _beltObjects;
    std::vector<MaterialPtr> _skins;
    // The root of the meshes that take the skin and the face's shapes.
    Ref<Object> _skinRenderer;
    Ref<Object> _leftEmpty;
    Ref<Object> _rightEmpty;

private:
    enum Shape
    {
        Eyelids,
        SadFace
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    int DisplayAccessory(const std::vector<Ref<Object>>& set, int index);
    void Blink();
    void MoveEyelids(float weight, float seconds, bool closed, Callback callback);
    // Weights run from 0 to 100. With nothing to animate, the callback is not called.
    Routine AnimateBlendShape(Shape shape, float time, float start, float end, Callback callback);
    void SetWeight(Shape shape, float weight);

    std::array<float, 2> _weights{};
    bool _routineIsPlaying = false;
    bool _canBlink = true;
    bool _eyesIsClosed = false;
    float _timePassedBlink = 0;
    float _openEyesValue = 0;
    Emotions _buffer = Emotions::Neutral;
    RoutineHandle _eyesRoutine;
    Ref<Object> _leftObjectGrabed;
    Ref<Object> _rightObjectGrabed;
};
} // namespace tov

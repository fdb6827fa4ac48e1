#pragma once

#include "game/kit/Kit.h"

namespace tov
{
// Where a newcomer swipes to an animal and types a name. It begins when its object is activated.
class CharacterSelectionPopup : public Component
{
public:
    void NextCharacter(int amount);
    Task<> CheckButtonClickListener();

    Event<> OnValidation;

    Ref<TextField> _inputField;
    Ref<Label> _inputFieldInfos;
    Ref<Button> _button;
    Ref<Image> _portrait;
    // A swipe is longer than this many pixels, and takes at most this many seconds.
    float _swipeThreshold = 40;
    float _timeThreshold = 0.3f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Swipe(float distance, double seconds);

    std::optional<double> _fingerDownTime;
};

// Hidden, under the registry id "character_selection".
void AddCharacterSelection(Object& scene);
} // namespace tov

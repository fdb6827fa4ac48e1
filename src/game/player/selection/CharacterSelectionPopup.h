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

// Opens the popup each time the island is ready while the player has chosen no name yet: a newcomer meets it
// on the first island, and one who left it for the arena meets it again on return.
class CharacterSelectionStarter : public Component
{
public:
    Ref<CharacterSelectionPopup> _popup;

private:
    void OnEnable() override;
    Task<> Offer();
};

// Hidden, under the registry id "character_selection", until a player without a name reaches the island.
void AddCharacterSelection(Object& scene);
} // namespace tov

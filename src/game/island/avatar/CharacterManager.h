#pragma once

#include "engine/render/Camera.h"
#include "game/island/avatar/Character.h"
#include "game/services/Singleton.h"

namespace tov
{
// The studio in which menus show the player's animal: one model of each kind, of which one at most is shown, and a
// camera that draws it into a texture.
class CharacterManager : public Singleton<CharacterManager>
{
public:
    // Steps round the list.
    void ChangeCharacter(int delta);
    // Leaves CurrentCharacterIndex as it is.
    void SelectCharacter(int index);
    Ref<Character> SelectedCharacter() const { return _selectedCharacter; }
    int CurrentCharacterIndex() const { return _currentCharacterIndex; }

    // Activate it for as long as the portrait is on screen.
    Object& CameraRig() const { return _camera->GetObject(); }
    // Square, with a clear background.
    RenderTexturePtr Portrait() const { return _camera->_target; }

    std::vector<Ref<Character>> _characterList;
    Ref<Character> _selectedCharacter;
    Ref<Camera> _camera;

private:
    int _currentCharacterIndex = 0;
};

// The first animal is selected; the models and the camera start hidden.
CharacterManager& AddCharacterStudio(Object& scene);
} // namespace tov

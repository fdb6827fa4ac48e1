/*
 * Builds the studio well below the scene's origin and switches which of its models is active.
 * Building leaves the models inactive with the first one selected; SelectCharacter then swaps the
 * active one, and ChangeCharacter calls it after moving an index of its own.
 */
#include "game/island/avatar/CharacterManager.h"

#include "game/Scenes.h"
#include "game/island/avatar/CharacterModel.h"

namespace tov
{
void CharacterManager::ChangeCharacter(int delta)
{
    const int count = static_cast<int>(_characterList.size());
    _currentCharacterIndex += delta;
    // Overshoot lands on the far end without carrying the rest: from 3 of five, a step of 3 gives
    // 6 and so 0, not 1.
    if (_currentCharacterIndex >= count)
        _currentCharacterIndex = 0;
    else if (_currentCharacterIndex < 0)
        _currentCharacterIndex = count - 1;
    SelectCharacter(_currentCharacterIndex);
}

void CharacterManager::SelectCharacter(int index)
{
    if (index < 0 || index >= std::ssize(_characterList))
    {
        log::Warning("There is no character {}", index);
        index = 0;
    }
    // Hiding comes before showing, or choosing the same index again would leave the model hidden.
    _selectedCharacter->GetObject().SetActive(false);
    _selectedCharacter = _characterList[index];
    _selectedCharacter->GetObject().SetActive(true);
}

CharacterManager& AddCharacterStudio(Object& scene)
{
    constexpr int PortraitSide = 640;
    Object& studio = scene.AddChild("CharacterManager").SetLayer(layers::CharacterMenu).SetPosition({0, -200, 0});
    auto& manager = studio.Add<CharacterManager>();
    for (int index = 0; index < characters::Count(); ++index)
        manager._characterList.push_back(characters::Build(studio.AddChild("Model").SetActive(false), index));
    manager._selectedCharacter = manager._characterList.front();

    Object& rig = studio.AddChild("CameraRig").SetActive(false);
    rig.SetLocalPosition({0, 1.1f, 3.7f}).LookAt(studio.ToWorld({0, 0.64f, 0}));
    auto& camera = rig.Add<Camera>();
    // From about 3.73 away, 22 degrees cover some 1.45, which leaves a margin round a model about
    // 1.1 high.
    camera._fieldOfView = 22;
    camera._far = 10;
    camera._layers = layers::Mask(layers::CharacterMenu);
    camera._studioLight = true;
    camera._shadowDistance = 0;
    camera._target = std::make_shared<RenderTexture>(PortraitSide, PortraitSide);
    manager._camera = camera;
    return manager;
}
} // namespace tov

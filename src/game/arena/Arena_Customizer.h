#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/services/Singleton.h"

namespace tov
{
class Animator;
class Arena_CharacterBox;
class Image;

// Dresses the arena for the chosen game, and makes the visit's one minigame.
class Arena_Customizer : public Singleton<Arena_Customizer>
{
public:
    struct GameVisualData
    {
        std::string Id;
        SpritePtr Logo;
        SpritePtr Background;
    };

    // Fails when the game has no visual entry or no template.
    Task<> Initialize();
    void OutLogo();
    void HandleDone();

    // Orthographic, on the origin. One unit of the world is 100 units of a canvas: it sees at least 10.8 x 19.2.
    Ref<Camera> MiniGameCamera() const { return _minigameCamera; }
    const std::vector<Ref<Arena_CharacterBox>>& CharacterBoxList() const { return _characterBoxList; }

    std::vector<GameVisualData> _gamesVisualData;
    Ref<Object> _gameSpawner;
    Ref<Image> _background;
    Ref<Image> _gameLogo;
    Ref<Animator> _logoAnimator;
    Ref<Camera> _minigameCamera;
    std::vector<Ref<Arena_CharacterBox>> _characterBoxList;

private:
    GameVisualData _curentCustomData;
    Ref<Object> _gameInstanceRef;
};
} // namespace tov

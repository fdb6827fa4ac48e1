/*
 * Prepares the arena for the game that VezivuvManager names: it starts that game's audio, spawns
 * its template, and puts its backdrop and logo on screen. When Arena_Progression raises the end of
 * the match, the spawned game is destroyed.
 */
#include "game/arena/Arena_Customizer.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/app/startup/AppManager.h"
#include "game/app/widgets/SurfaceWidgets.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/hub/VezivuvManager.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
Task<> Arena_Customizer::Initialize()
{
    ListenWhileEnabled(Arena_Progression::OnGameEnded, &Arena_Customizer::HandleDone);
    const std::string gameId = VezivuvManager::Instance()->GameId();
    Audio_Manager::Instance()->PlayFromLibrary(gameId);

    const auto visuals = std::ranges::find(_gamesVisualData, gameId, &GameVisualData::Id);
    const Template game = Templates::Get().Find(minigame::TemplatePath(gameId));
    // Both lookups are tested before either is used, since the iterator is dereferenced and the
    // template instantiated just below. Arena_Manager receives the throw as a failed outcome and
    // goes back to the island.
    if (visuals == _gamesVisualData.end() || !game)
        throw std::runtime_error(fmt::format("The minigame \"{}\" lacks its template, logo or backdrop", gameId));
    _curentCustomData = *visuals;
    _gameInstanceRef = Instantiate(game, *_gameSpawner);

    _background->GetObject().Require<BackgroundShader>().SetTexture(_curentCustomData.Background->texture);
    _background->SetSprite(_curentCustomData.Background);
    _gameLogo->SetSprite(_curentCustomData.Logo);
    _logoAnimator->SetTrigger("In");
    AppManager::Instance()->HideLoading();
    co_await Delay(100);
}

void Arena_Customizer::OutLogo()
{
    _logoAnimator->SetTrigger("Out");
}

void Arena_Customizer::HandleDone()
{
    // Listening starts before the game is spawned, so the end can come while this reference is
    // still empty.
    if (_gameInstanceRef)
        _gameInstanceRef->Destroy();
}
} // namespace tov

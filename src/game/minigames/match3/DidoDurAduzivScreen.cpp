/*
 * Assembles the match-3 game and registers it with its popups. Build puts the loader, the scene
 * and the board on one object, links them to each other, and then creates the interface. Nothing
 * is loaded here but the configuration; the level comes later, through the scene.
 */
#include "game/minigames/match3/DidoDurAduzivScreen.h"

#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/LevelFiles.h"
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/minigames/match3/board/GameBoard.h"
#include "game/minigames/match3/board/LevelTutorial.h"
#include "game/minigames/match3/hud/BoosterBar.h"
#include "game/minigames/match3/hud/GameUi.h"
#include "game/minigames/match3/popups/BuyBoostersPopup.h"
#include "game/minigames/match3/popups/LevelGoalsPopup.h"
#include "game/minigames/match3/popups/NoMovesOrTimePopup.h"
#include "game/minigames/match3/popups/PausePopups.h"
#include "game/minigames/match3/popups/RegenLevelPopup.h"

namespace tov::match3
{
namespace
{
void Build(Object& object)
{
    auto& loader = object.Add<MiniGame_DidoDurAduzivLoader>();
    auto& scene = object.Add<GameScene>();
    auto& board = object.Add<GameBoard>();
    loader._maxScore = 1000;
    // Throws if the configuration is missing or malformed, so the game can't be built without it.
    loader._gameConfig = LoadConfiguration();
    loader._gameScene = scene;
    scene.loader = loader;
    scene.gameBoard = board;
    board.gameScene = scene;

    // The booster overlay dims the bars, and leaves the board bright.
    const kit::Box area = minigame::AddCanvas(object, "GameUICanvas").playArea;
    scene.gameUi = GameUi::AddTo(area, scene);
    scene.boosterOverlay = BoosterOverlay::AddTo(area);
    // The board gets what the top and bottom bars leave, with a margin of 24 at the sides.
    board.view = BoardView::AddTo(area.Area("BoardRoom").Stretch({24, GameUi::TopHeight, 24, GameUi::BottomHeight}));
    // Comes last, because it needs both the board's view and the goal group of the interface.
    board.tutorial = LevelTutorial::AddTo(area, *board.view, scene.gameUi->goalGroup);
}

// Expands to one registration per type. A popup in the list has to provide a static Path and a
// matching Build.
template <class... Popups>
void RegisterPopups()
{
    (Templates::Get().Register(Popups::Path, Popups::Build), ...);
}
} // namespace

void RegisterDidoDurAduziv()
{
    minigame::Register("dido_dur_aduziv", Build);
    RegisterPopups<LevelGoalsPopup, NoMovesOrTimePopup, BuyBoostersPopup, RegenLevelPopup, InGameSettingsPopup,
                   ExitGamePopup>();
}
} // namespace tov::match3

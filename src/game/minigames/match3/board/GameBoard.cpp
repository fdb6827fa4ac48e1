/*
 * Paces a match-3 game: the rules change the board at once, and the routines here wait between
 * steps so that the view can show them. A swap or a switch leads to matches or a combo, then to
 * ApplyGravity, which repeats falls and matches until nothing is left and restarts the hint. The
 * countdown and the hint run as routines of their own beside that. LoadLevel must come first,
 * since it creates the board that all of this uses.
 */
#include "game/minigames/match3/board/GameBoard.h"

#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/minigames/match3/board/LevelTutorial.h"
#include "game/minigames/match3/hud/BoosterBar.h"
#include "game/minigames/match3/hud/GameUi.h"
#include "game/minigames/match3/popups/RegenLevelPopup.h"
#include "game/services/Audio_Manager.h"

namespace tov::match3
{
void GameBoard::LoadLevel(Level level)
{
    _level = std::move(level);
    // Built from the stored level, as the parameter has been moved from.
    _board.emplace(_level, gameScene->loader->GameConfig(), Random::Shared().Next());
    view->LayOut(_board->GetGrid());
    gameScene->gameUi->SetLevel(_level);
    SetLimit(_level.limit);
}

void GameBoard::StartGame()
{
    StartCountdown();
    RestartHint();
}

// A Challenge can pair the solo level with the file of another, whose tiles the lesson would not fit.
void GameBoard::LaunchGameTuto(int soloLevel)
{
    if (soloLevel == _level.id)
        tutorial->Launch(soloLevel, _board->GetGrid());
    // The hint could point at another swap than the lesson. StartGame starts it, so it has to run
    // before this.
    if (tutorial->IsTeachingSwap())
        StopHint();
}

void GameBoard::Continue()
{
    const GameConfiguration& config = gameScene->loader->GameConfig();
    // The limit is replaced, not added to, and the board and its goals stay as they were. The
    // countdown ended at zero, so it needs a new start.
    SetLimit(_level.limitType == LimitType::Moves ? config.numExtraMoves : config.numExtraTime);
    StartCountdown();
}

Routine GameBoard::RefuseSwap(Swap swap)
{
    PlaySound("Error");
    co_await view->SlideAndReturn(swap);
}

Routine GameBoard::PlaySwap(Swap swap)
{
    StopHint();
    if (_level.limitType == LimitType::Moves)
        SetLimit(std::max(_currentLimit - 1, 0));
    // Read before MakeSwap changes the grid.
    const std::optional<ComboType> combo = GetCombo(_board->GetGrid()[swap.from], _board->GetGrid()[swap.to]);
    _board->MakeSwap(swap);
    co_await view->Slide(swap);
    if (combo)
        co_await PlayCombo(*combo);
    else
        co_await ApplyGravity(HandleMatches(true).value_or(0));
}

Routine GameBoard::PlayCombo(ComboType combo)
{
    const Cells generated = _board->ResolveCombo(combo);
    ShowChanges();
    if (!generated.empty())
    {
        // The new candies are shown for a moment before they go off, which is why the changes are
        // played in two parts.
        co_await Seconds(waitForExplodedGeneratedTiles);
        for (Cell cell : generated)
            _board->ExplodeTile(cell);
        ShowChanges();
    }
    co_await ApplyGravity(waitForGravity);
}

Routine GameBoard::PlaySwitch(Swap swap, Ref<BuyBoosterButton> button)
{
    StopHint();
    _board->Switch(swap);
    co_await view->Slide(swap);
    gameScene->DisableBoosterMode();
    button->Consume();
    // A switch needs no match. Without one no fall follows, so the hint, which ApplyGravity would
    // restart, is restarted here.
    if (const std::optional<float> delay = HandleMatches(true))
        co_await ApplyGravity(*delay);
    else
        RestartHint();
}

std::optional<float> GameBoard::HandleMatches(bool isPlayerMatch)
{
    const std::optional<MatchStep> step = _board->HandleMatches(isPlayerMatch);
    if (!step)
        return std::nullopt;
    ShowChanges();
    if (step->compliment)
        gameScene->ShowComplimentText(*step->compliment);
    tutorial->OnMatchResolved();
    // Zero means that tiles fall at once, which differs from the empty result above, where nothing
    // matched.
    return step->hadExplosive ? waitForSpecialCandy : 0;
}

Routine GameBoard::ApplyGravity(float delay)
{
    StopHint();
    for (std::optional<float> wait = delay; wait;)
    {
        co_await Seconds(*wait);
        _board->ApplyGravity();
        ShowChanges();
        co_await Seconds(waitForExplodedTiles);
        wait = HandleMatches(false);
        // With no match left, Settle has its turn; if it returns true, one more fall follows
        // without a wait.
        if (!wait && _board->Settle())
            wait = 0;
        ShowChanges();
    }
    RestartHint();
}

void GameBoard::ShowChanges()
{
    view->Play(_board->TakeEvents(), _board->ConsecutiveCascades());
    gameScene->gameUi->UpdateGoals(_board->State());
}

void GameBoard::SetLimit(int limit)
{
    _currentLimit = limit;
    gameScene->gameUi->SetLimit(_level.limitType, limit);
}

void GameBoard::StartCountdown()
{
    if (_level.limitType == LimitType::Time)
        _countdown = Start(CountDown());
}

// A second is taken at its beginning.
Routine GameBoard::CountDown()
{
    // The surplus of a second carries over: 1.02 played starts the next at 0.02, so frame times do
    // not slow the clock. The limit reaches zero as the last second begins, and that second is
    // still played out.
    for (float played = 0; _currentLimit > 0; played -= 1)
    {
        SetLimit(_currentLimit - 1);
        while (played < 1)
        {
            co_await NextFrame();
            played += gameScene->IsPaused() ? 0 : Time::Delta();
        }
    }
    // A cascade that runs checks when it is over.
    if (IsAtRest())
        gameScene->CheckEndGame();
}

void GameBoard::OnBoosterModeDisabled()
{
    // During a cascade this is left to ApplyGravity, which restarts the hint at its end.
    if (IsAtRest())
        RestartHint();
}

void GameBoard::RestartHint()
{
    StopHint();
    _hintTimer = Start(SuggestMatch());
}

void GameBoard::StopHint()
{
    _hintTimer.Stop();
    // Emptying the list also matters to SuggestMatch, which searches only while it is empty.
    for (Cell cell : std::exchange(_suggestedMatch, {}))
        view->Trigger(cell, "Reset");
}

// A board with nothing to suggest gets new candies, as often as it takes.
Routine GameBoard::SuggestMatch()
{
    while (_suggestedMatch.empty())
    {
        co_await Seconds(TimeBetweenRandomMatchSuggestions);
        // A hint sought in the middle of a cascade could name tiles that are about to go.
        co_await Until([this] { return gameScene->IsPlaying() && !gameScene->HasPopup() && IsAtRest(); });
        _suggestedMatch = FindHint(_board->GetGrid(), Random::Shared());
        if (_suggestedMatch.empty())
        {
            gameScene->OpenPopup<RegenLevelPopup>();
            // Leaves time to read the popup before the candies change.
            co_await Seconds(RegenerationDelay);
            _board->Regenerate();
            ShowChanges();
        }
    }
    for (Cell cell : _suggestedMatch)
        view->Trigger(cell, "SuggestedMatch");
}
} // namespace tov::match3

// The bot has no game of its own: the referee writes random points for it, which come back like any opponent's.

#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGame.h"

namespace tov
{
// Each routine makes a single step and then clears its flag, so the next step needs another call.
// While a step is pending its flag makes further calls harmless.
void Arena_Progression::StartBotSteps()
{
    if (!FindPlayer(FirstBotId) || !_miniGame)
        return;
    if (!_autoDummyScoreTrigger)
        Start(RequestUpdateDummiesScore(0));
    if (!_autoDummyBurstScoreTrigger && dynamic_cast<BotBursts*>(_miniGame.Get()))
        Start(RequestUpdateDummiesBurstScore());
}

Routine Arena_Progression::RequestUpdateDummiesScore(int dummy)
{
    _autoDummyScoreTrigger = true;
    co_await Seconds(_miniGame->GetAIScoreDelay());
    // The game can be gone by the end of the wait, so it is tested again.
    if (_miniGame)
        AddBotScore(fmt::format("{}{}", BotPrefix, dummy), _miniGame->GetAIScore());
    _autoDummyScoreTrigger = false;
}

Routine Arena_Progression::RequestUpdateDummiesBurstScore()
{
    const float delay = dynamic_cast<BotBursts&>(*_miniGame).GetAIScoreBurstDelay();
    // Returning before the flag is set leaves a later call free to ask for the delay again.
    if (delay == 0)
        co_return;
    _autoDummyBurstScoreTrigger = true;
    co_await Seconds(delay);
    if (_miniGame)
        AddBotScore(FirstBotId, dynamic_cast<BotBursts&>(*_miniGame).AIBurstScoreValue());
    _autoDummyBurstScoreTrigger = false;
}

void Arena_Progression::AddBotScore(const std::string& botId, float points)
{
    // Scores are written as totals: 12 written and 3 gained gives 15. Points that fall due during
    // a pause are dropped, not kept for later.
    if (!MiniGame::GameInPause())
        WriteScore(botId, _writtenScores[botId] + points);
}
} // namespace tov

/*
 * Runs a tapping duel inside an online or bot match. Init opens the screen and listens to the
 * room's duel node, LeadIn presents the rivals and counts down, and ResetGame starts the race.
 * Taps are counted here and written to the room, while the other side's arrive through
 * HandleDuelChanged; both lead to Judge. The tug bar, a stored verdict or the clock then leads to
 * EndGame, and ShowResult pays out and clears the node. Cancel stops all of this when the match
 * ends.
 */
#include "game/arena/duel/EnergyOffenseManager.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/arena/match/Arena_Countdown.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/match/Tolerate.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/player/PlayerManager.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
constexpr float LastSeconds = 3.5f;
// The entry of the duel's room node that holds the verdict of the side that ended it: a winner's id, or this.
constexpr const char* VerdictKey = "verdict";
constexpr const char* DrawVerdict = "draw";

// The wait lasts one second longer than the countdown itself: a countdown of 3 seconds holds the
// caller for 4.
Wait CountDown(bool backToGame)
{
    Arena_Countdown& countdown = *Arena_Progression::Instance()->Countdown();
    countdown.StartCountdown(false, backToGame);
    return Seconds(countdown.CountDownDuration() + 1);
}
} // namespace

void EnergyOffenseManager::OnCreate()
{
    // A second manager removes its object before it subscribes to anything.
    if (_instance)
    {
        GetObject().Destroy();
        return;
    }
    _instance = this;
    // PaintResult and the final seconds overwrite these colours, so the originals are kept to
    // return to.
    _initialGameStateColor = _gameStateText->_color;
    _initialEndGameCircleColor = _endGameCircleBackground->_color;
    _initialEndGameCircleGradient = _endGameCircleBackground->_gradientBottom;
    Arena_Progression::OnGameEnded.Add(*this, &EnergyOffenseManager::Cancel);
}

Task<> EnergyOffenseManager::Init()
{
    const Arena_MatchMaker& matchMaker = *Arena_MatchMaker::Instance();
    // The offline test comes first, so a refused call does not mark the duel as running. Otherwise
    // the flag makes repeated calls do nothing until ShowResult or Cancel clears it.
    if (matchMaker.OfflineGame() || std::exchange(isAlreadyRunning, true))
        co_return;
    _backgroundObject->SetActive(true);
    _gameStateText->SetText(Translate("p_duel_go")).SetFont(_normalGameStateFont);
    // The factor applies to the bot's delay for the whole duel: 0.8 turns a delay of 0.5 seconds
    // into 0.4.
    _currentAIDelayMultiplicatorSpeed = random::Range(_maxAIDelayMultiplicatorSpeed, 1.f);
    OnGameInit.Raise();

    _duel = matchMaker.DBGameRef().Child("duel");
    // A failed read does not stop the duel; the opponent just keeps the general name.
    const auto users = co_await matchMaker.DBGameRef().Child("users").Get().Settled();
    // Cancel may have run during the wait, and clearing the flag is how it tells this call to give
    // up.
    if (IsDestroyed() || !isAlreadyRunning)
        co_return;
    _playerName->SetText(PlayerManager::Instance()->Name);
    _opponentName->SetText(Translate("p_duel_opponent"));
    for (const backend::Snapshot& user : users ? users->Children() : std::vector<backend::Snapshot>())
        if (user.Key() != PlayerManager::playerKeyId())
        {
            _opponentId = user.Key();
            _opponentName->SetText(user.GetValue()["name"].AsText(Translate("p_duel_opponent")));
        }

    // What the other side taps or decides from now on counts, also before this side's lead-in is over.
    _localDuelValue = 0;
    _opponentDuelValue = 0;
    _verdict.reset();
    Start(LeadIn());
    // A side's first tap and the verdict arrive as added entries, a side's later taps as changes
    // to its entry, so both events are needed.
    _duelListeners = {_duel.OnChildAdded(*this, &EnergyOffenseManager::HandleDuelChanged),
                      _duel.OnChildChanged(*this, &EnergyOffenseManager::HandleDuelChanged)};
}

Routine EnergyOffenseManager::LeadIn()
{
    _oppositionHolder->SetActive(true);
    co_await Seconds(2.5);

    _oppositionHolder->SetActive(false);
    _backgroundObject->SetActive(false);
    _FTUEInformations->SetActive(true);
    _interactionButton->GetObject().SetActive(true);
    // The button is shown here so that the instructions can point at it, but taps must not count
    // yet.
    _interactionButton->SetInteractable(false);
    co_await Seconds(1.5);

    _FTUEInformations->SetActive(false);
    _interactionButton->GetObject().SetActive(false);
    co_await CountDown(false);

    ResetGame();
    isInactive = false;
}

void EnergyOffenseManager::ResetGame()
{
    // This must be set before Judge below, since EndGame does nothing unless a race is on.
    _isRacing = true;
    count = true;
    currentTime = timeBeforeAutoExit;

    _backgroundObject->SetActive(true);
    _gameUIObject->SetActive(true);
    Rect::Of(*_displayHolder).SetAnchoredPosition({});
    _winnerSliderIndicator->SetActive(true);
    _loserSliderIndicator->SetActive(false);
    _slider->SetValue(0.5f);
    _progressionFillImage->_fillAmount = 0.5f;
    _interactionButton->GetObject().SetActive(true);
    _interactionButton->SetInteractable(true);
    _interactionButton->Clicked.Add(*this, [this] { OnTap(PlayerManager::playerKeyId()); });

    // Without a second human player, this side also taps for the bot.
    if (!Arena_MatchMaker::Instance()->OnlineGame())
        _aiScoreRoutine = Start(TapForBot());
    OnGameStarted.Raise();
    // The other side may have started sooner, and be ahead or even done.
    Judge();
}

Routine EnergyOffenseManager::TapForBot()
{
    // The wait comes before the tap, so the bot does not score at the very start. EndGame stops
    // the routine, in most cases during this wait.
    while (_isRacing)
    {
        co_await Seconds(_delayBeforeAIScore * _currentAIDelayMultiplicatorSpeed);
        OnTap(Arena_Progression::FirstBotId);
    }
}

void EnergyOffenseManager::OnTap(const std::string& playerPath)
{
    const bool isLocal = playerPath == PlayerManager::playerKeyId();
    if (isLocal)
        _tapInteractionParticle->Play();
    // The choice yields the counter itself, so the right one is raised. The whole total is written
    // and not the step: the third tap writes 3.
    const float taps = ++(isLocal ? _localDuelValue : _opponentDuelValue);
    Tolerate(_duel.Child(playerPath).Set(taps));
}

void EnergyOffenseManager::HandleDuelChanged(const backend::Snapshot& side)
{
    // The other side has ended the duel, maybe before this side's last taps reached it: the stored verdict stands,
    // also over this side's own when both ended it at once and the room kept the other's.
    if (side.Key() == VerdictKey)
    {
        if (side.GetValue().IsText())
            _verdict = side.GetValue().AsText();
    }
    else
    {
        float& taps = side.Key() == PlayerManager::playerKeyId() ? _localDuelValue : _opponentDuelValue;
        // This side's own writes come back too, maybe late: an echo of 4 must not lower a count
        // that has reached 6. An unreadable value counts as 0 and so changes nothing.
        taps = std::max(taps, ReadScore(side.GetValue()).value_or(0));
    }
    // Before the race the numbers are just kept; ResetGame judges them once it begins.
    if (_isRacing)
        Judge();
}

void EnergyOffenseManager::Judge()
{
    const float position =
        TugPosition(_localDuelValue, _opponentDuelValue, static_cast<float>(_maximumPlayersScoreDifference));
    ShowLead(position);
    // A verdict from the room ends the race even if the bar, by this side's counts, is still
    // undecided.
    if (_verdict || IsTugDecided(position))
        EndGame();
}

void EnergyOffenseManager::ShowLead(float position)
{
    // The previous tween would go on writing to the same slider. The new one departs from the
    // value now shown, so quick taps do not make the bar jump.
    tween::Kill(*_slider);
    tween::Number(*_slider, _slider->Value(), Clamp01(position), 0.2f, [this](float value) {
        _slider->SetValue(value);
        _progressionFillImage->_fillAmount = value;
    });
    // Equal counts show the leading label.
    _winnerSliderIndicator->SetActive(_localDuelValue >= _opponentDuelValue);
    _loserSliderIndicator->SetActive(_localDuelValue < _opponentDuelValue);
}

void EnergyOffenseManager::OnUpdate()
{
    if (count)
        Countdown();
}

void EnergyOffenseManager::Countdown()
{
    // The base runs first, and the tests below use the time it leaves.
    SpecialFeatureMiniGame::Countdown();
    if (!_isRacing)
        return;
    if (currentTime < LastSeconds)
        _gameStateText->SetColor({}).SetFont(_countdownFont).SetText(fmt::format("{:.0f}", currentTime));
    if (currentTime <= 0)
        EndGame();
}

void EnergyOffenseManager::EndGame()
{
    // The bar, a verdict and the clock can all lead here; whichever comes first clears the flag,
    // and the rest do nothing.
    if (!std::exchange(_isRacing, false))
        return;
    // A verdict taken from the room is not written again. Otherwise this side decides by its own
    // counts: 14 against 9 stores the local player's id, and equal counts store the draw.
    if (!_verdict)
    {
        const EndGameOutcome outcome = OutcomeOfScores(_localDuelValue, _opponentDuelValue);
        _verdict = outcome == EndGameOutcome::DRAW  ? DrawVerdict
                   : outcome == EndGameOutcome::WIN ? PlayerManager::playerKeyId()
                                                    : _opponentId;
        // The write is kept so that ShowResult can wait for its answer before it shows a winner.
        _verdictWrite = Tolerate(_duel.Child(VerdictKey).Set(*_verdict));
    }
    _aiScoreRoutine.Stop();
    currentTime = 0;
    _interactionButton->Clicked.Remove(*this);
    _interactionButton->GetObject().SetActive(false);
    _gameStateText->SetColor(_initialGameStateColor);
    _gameUIObject->SetActive(false);
    Start(ShowResult());
}

Routine EnergyOffenseManager::ShowResult()
{
    // A verdict that the room refuses is rolled back to the one it holds, which the listener has taken by then.
    co_await std::exchange(_verdictWrite, Task<>::Done());
    // The stored id is the same for both sides, so each compares it with its own: one reads a win
    // where the other reads a loss.
    const EndGameOutcome outcome = *_verdict == DrawVerdict                    ? EndGameOutcome::DRAW
                                   : *_verdict == PlayerManager::playerKeyId() ? EndGameOutcome::WIN
                                                                               : EndGameOutcome::LOSE;
    const bool isWin = outcome == EndGameOutcome::WIN;
    const bool isDraw = outcome == EndGameOutcome::DRAW;
    // A draw has a text of its own but shares the sound and the grey look of a loss.
    PlaySound(isWin ? "GameplayWin" : "GameplayLose");
    SetTranslatedText(*_endGameText, isDraw ? DRAW_TEXT : (isWin ? VICTORY_TEXT : LOSE_TEXT));
    _backgroundObject->SetActive(false);
    _endGameHolder->SetActive(true);
    PaintResult(isWin);
    co_await Seconds(1);

    if (!isDraw)
    {
        // The loser's points are negative: a value of 10 gives 10 or -10, and asks for 5 or -5
        // particles. An odd value is cut towards zero, so 5 gives 2.
        const int points = isWin ? _winScoreValue : -_winScoreValue;
        const Vec2 source = _interactionButton->GetRect().ScreenBox().Center();
        MiniGame::OnParticleRequest.Raise({Vec3(source, 0)}, points / 2);
        Arena_Progression::Instance()->RequestUpdateMyScore(static_cast<float>(points));
    }
    co_await Seconds(2);

    _endGameHolder->SetActive(false);
    // The punch of a win repeats forever, so it has to be ended by hand.
    tween::Kill(*_endGameTextHolder);
    co_await CountDown(true);
    co_await Seconds(0.5);

    // Listening ends before the node is removed, so that clearing it does not come back as a
    // change.
    StopWatching();
    Tolerate(_duel.Remove());
    // From here on Init accepts a new duel.
    isAlreadyRunning = false;
    OnGameEnded.Raise();
}

void EnergyOffenseManager::PaintResult(bool isWin)
{
    _particlesHolder->SetActive(isWin);
    _endGameCircleBackground->_color = isWin ? _initialEndGameCircleColor : Color{0.5f, 0.5f, 0.5f, 1};
    _endGameCircleBackground->_gradientBottom = isWin ? _initialEndGameCircleGradient : std::nullopt;
    _endGameAvatarBackgroundImage->_grey = isWin ? 0 : 1;
    _endGameAvatarImage->_grey = isWin ? 0 : 1;
    if (isWin)
        tween::PunchScale(*_endGameTextHolder, Vec3(0.1f, 0.1f, 0), 1, {.vibrato = 3}).Forever();
}

void EnergyOffenseManager::StopWatching()
{
    // The list is emptied as it is taken, so a second call finds nothing to remove.
    for (backend::Listener& listener : std::exchange(_duelListeners, {}))
        listener.Remove();
}

void EnergyOffenseManager::Cancel()
{
    // This ends the lead-in, the bot's taps or the result wherever they stand, so the parts they
    // would have hidden are hidden here.
    StopRoutines();
    StopWatching();
    _isRacing = false;
    isAlreadyRunning = false;
    count = false;
    for (const Ref<Object>& part :
         {_backgroundObject, _oppositionHolder, _FTUEInformations, _gameUIObject, _endGameHolder})
        part->SetActive(false);
    _interactionButton->GetObject().SetActive(false);
}
} // namespace tov

#pragma once

#include "backend/client/Reference.h"
#include "engine/scene/Object.h"
#include "engine/ui/text/TextStyle.h"
#include "game/arena/duel/SpecialFeatureMiniGame.h"

namespace tov
{
class Button;
class ParticleEmitter;

// The energy duel of a Multi match: both sides tap as fast as they can, and the winner's score rises by what the
// loser's falls. Each client applies the result to its own score. The side that ends the duel first writes its verdict,
// which the other takes over, so that a tap still on its way cannot give both the win. The end of the match cancels it,
// without OnGameEnded.
class EnergyOffenseManager : public SpecialFeatureMiniGame
{
public:
    static constexpr const char* VICTORY_TEXT = "p_minigame_victory_multi";
    static constexpr const char* LOSE_TEXT = "p_minigame_lose_multi";
    static constexpr const char* DRAW_TEXT = "p_minigame_draw_multi";

    // Set before the minigame is made, in every mode.
    static Ref<EnergyOffenseManager> Instance() { return _instance; }

    Task<> Init();
    // Counts a tap of the user with that id.
    void OnTap(const std::string& playerPath);
    void EndGame() override;

    int _winScoreValue = 50;
    // The lead in taps that ends the duel.
    int _maximumPlayersScoreDifference = 15;
    // The bot's wait between two taps, and the least factor that a duel draws for it.
    float _delayBeforeAIScore = 0.5f;
    float _maxAIDelayMultiplicatorSpeed = 0.8f;

    Ref<Object> _backgroundObject;
    Ref<Object> _oppositionHolder;
    Ref<Label> _playerName;
    Ref<Label> _opponentName;
    Ref<Object> _FTUEInformations;

    Ref<Object> _gameUIObject;
    Ref<Object> _displayHolder;
    Ref<Button> _interactionButton;
    Ref<ParticleEmitter> _tapInteractionParticle;
    Ref<Label> _gameStateText;
    Font _countdownFont = Font::ExtraBold;
    Font _normalGameStateFont = Font::Bold;
    Ref<Slider> _slider;
    Ref<Image> _progressionFillImage;
    Ref<Object> _winnerSliderIndicator;
    Ref<Object> _loserSliderIndicator;

    Ref<Object> _endGameHolder;
    Ref<Object> _endGameTextHolder;
    Ref<Label> _endGameText;
    Ref<Image> _endGameCircleBackground;
    Ref<Image> _endGameAvatarBackgroundImage;
    Ref<Image> _endGameAvatarImage;
    Ref<Object> _particlesHolder;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { StopWatching(); }

    void ResetGame() override;
    void Countdown() override;
    Routine LeadIn();
    Routine TapForBot();
    void HandleDuelChanged(const backend::Snapshot& side);
    // Shows the lead, and ends the duel when it is decided.
    void Judge();
    void ShowLead(float position);
    Routine ShowResult();
    void PaintResult(bool isWin);
    void StopWatching();
    void Cancel();

    static inline Ref<EnergyOffenseManager> _instance;

    backend::Reference _duel;
    std::vector<backend::Listener> _duelListeners;
    std::string _opponentId = "Opponent";
    // Who won, as the side that ended the duel saw it; set when it ends.
    std::optional<std::string> _verdict;
    // This side's own verdict on its way to the room; done when there is none.
    Task<> _verdictWrite = Task<>::Done();
    float _localDuelValue = 0;
    float _opponentDuelValue = 0;
    float _currentAIDelayMultiplicatorSpeed = 1;
    RoutineHandle _aiScoreRoutine;
    Color _initialGameStateColor;
    Color _initialEndGameCircleColor;
    std::optional<Color> _initialEndGameCircleGradient;
    // Taps count only while this is set.
    bool _isRacing = false;
};

} // namespace tov

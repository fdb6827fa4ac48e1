#pragma once

#include "core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tov
{
class Animator;
class Image;
class Label;
class ParticleEmitter;
class animManagerEndGame;

// The match's score filling its bar towards the best one, then what it earned flying into place. It plays whenever its
// popup opens, once the match's data is stored.
class MatchResultCard : public Component
{
public:
    // A kind of reward: its chip in the reward group, and the picture that flies there.
    struct Reward
    {
        std::string key;
        Ref<Object> chip;
        Ref<Label> amount;
        Ref<Object> flyer;
    };

    // Without rewards to show, the card leaves out their row.
    static constexpr float FullHeight = 460;
    static constexpr float HeightWithoutRewards = 330;
    static constexpr float FillSeconds = 1.2f;
    static constexpr float FlightSeconds = 0.55f;

    void Play();
    // Cues of the end animation.
    void StartFill();
    void ReachEnd();
    void RevealRecord();

    bool IsRecord() const { return _isRecord; }

    // The text id of what a line beside the card says of the match's rewards where they would surprise: a win that
    // brings no flags yet, or a loss that brings something all the same. Empty where the rewards speak for themselves.
    static std::string RewardNoteId(const Value& data, int playerLevel);

    Ref<animManagerEndGame> _animation;
    Ref<Animator> _animator;
    Ref<Image> _fill;
    Ref<Label> _score;
    Ref<Label> _best;
    Ref<ParticleEmitter> _impact;
    Ref<Object> _rays;
    std::vector<Reward> _rewards;
    // The line that its popup lends it for this match, if any: it then says what the rewards are.
    Ref<Label> _note;

private:
    void OnStart() override;
    void OnDisable() override;
    void OnGameDataStored();
    void Begin();
    void ShowScore(const Value& data);
    void ShowLevel(int level, bool won);
    void ShowFill(float progress);
    void Fly(const Reward& reward, float delay);
    void Launch(const Reward& reward);

    bool _waitsForData = false;
    bool _isRecord = false;
    // Whether the end of the fill bursts and rings: a score above nothing, or a level won.
    bool _shines = false;
    // In place of the score.
    std::string _headline;
    float _scoreValue = 0;
    float _share = 0;
};
} // namespace tov

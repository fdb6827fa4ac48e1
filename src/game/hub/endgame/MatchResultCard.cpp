/*
 * Plays a match's result as a timed sequence on one card. Play clears what the previous run left,
 * then either calls Begin at once or waits for the hub's stored-data event to do so. Begin turns
 * the data into a headline or score, a bar share and reward chips, then starts the "End"
 * animation. That animation's cues drive the rest through StartFill, ReachEnd and RevealRecord,
 * which read the fields Begin has set.
 */
#include "game/hub/endgame/MatchResultCard.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "game/arena/hud/EndGameWidgets.h"
#include "game/arena/match/EndGameOutcome.h"
#include "game/arena/match/MatchRules.h"
#include "game/hub/VezivuvManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
std::string FormatScore(float score)
{
    return fmt::to_string(score);
}
} // namespace

void MatchResultCard::OnStart()
{
    VezivuvManager::Instance()->OnGameDataStored.Add(*this, &MatchResultCard::OnGameDataStored);
}

void MatchResultCard::Play()
{
    animManagerEndGame& animation = *_animation;
    animation.animateScore = animation.scoreReachedEnd = animation.showHighScore = false;
    animation.highScore->SetActive(false);
    const JuiceReward& juice = animation.resourcesGroup->Require<JuiceReward>();
    for (const Ref<Object>& flourish : {juice.juiceFlag, juice.juiceSeed, juice.juiceTicket})
        flourish->SetActive(false);
    // Drops the fill and any reward launches still pending, as both are bound to this component.
    tween::Kill(*this);
    for (const Reward& reward : _rewards)
        reward.flyer->SetActive(false);
    // This still uses the previous match's share and headline, and writes a score text, so the
    // labels are cleared after it and not before.
    ShowFill(0);
    _score->SetText("");
    _best->SetText("");
    // The banner forgets the last match's data as this one ends: until this one's is stored there is nothing to show.
    _waitsForData = VezivuvManager::Instance()->LastGameData().empty();
    if (!_waitsForData)
        Begin();
}

void MatchResultCard::OnGameDataStored()
{
    // The flag is taken down in the same step, so a second store event cannot restart the card,
    // and an event that finds it inactive uses up the wait.
    if (std::exchange(_waitsForData, false) && GetObject().IsActive())
        Begin();
}

void MatchResultCard::Begin()
{
    const Value data = VezivuvManager::Instance()->LastGameData();
    if (const int level = data["level"].AsInt(); level > 0)
        ShowLevel(level, data["outcome"].AsInt() == static_cast<int>(EndGameOutcome::WIN));
    else
        ShowScore(data);
    _rays->SetActive(_shines);

    bool earned = false;
    for (const Reward& reward : _rewards)
    {
        const int amount = data[reward.key].AsInt();
        reward.chip->SetActive(amount > 0);
        reward.amount->SetText(fmt::format("+{}", amount));
        earned |= amount > 0;
    }
    Rect::Of(GetObject()).SetHeight(earned ? FullHeight : HeightWithoutRewards);
    // The borrowed line is overwritten only when there is a note to tell; otherwise it keeps the
    // text its popup gave it.
    if (const std::string note = RewardNoteId(data, PlayerLevel()); _note && !note.empty())
        _note->SetText(Translate(note, MatchResult::FirstLevelWithFlags));
    _animator->Play("End");
}

std::string MatchResultCard::RewardNoteId(const Value& data, int playerLevel)
{
    // Anything but a loss counts as won here, a draw included.
    const bool won = data["outcome"].AsInt() != static_cast<int>(EndGameOutcome::LOSE);
    if (won)
        return data["flags"].AsInt() == 0 && playerLevel < MatchResult::FirstLevelWithFlags
                   ? "p_minigame_reward_flags_later"
                   : "";
    const bool earned = std::ranges::any_of(std::array{"flags", "seeds", "tickets"},
                                            [&data](const char* key) { return data[key].AsInt() > 0; });
    return earned ? "p_minigame_reward_despite_loss" : "";
}

void MatchResultCard::ShowScore(const Value& data)
{
    // An empty headline is what makes ShowFill count up the score, so a title left by a game of
    // levels must go.
    _headline.clear();
    _scoreValue = data["score"].AsFloat();
    _shines = _scoreValue > 0;
    const std::optional<double> newBest = data["newHighScore"].TryDouble();
    const std::optional<double> lastBest = data["lastHighScore"].TryDouble();
    // Both values must be present, and equalling the old best counts as a record unless it is
    // zero. With 50 against 40, the best becomes this match's score and the bar fills; a score of
    // 30 against 40 gives a share of 0.75.
    _isRecord = newBest && lastBest && *newBest >= *lastBest && *newBest != 0;
    const float best = _isRecord ? _scoreValue : static_cast<float>(lastBest.value_or(0));
    // The bar is full at the best score: a record fills it, a lower score stops short.
    _share = best > 0 ? std::min(1.f, _scoreValue / best) : 0;
    // A first match that scored nothing has no best score to tell.
    _best->SetText(best > 0 ? Translate(MiniGame_CountdownEndedPanel::HIGH_SCORE_TEXT, FormatScore(best)) : "");
}

// A game of levels scores nothing: the card tells the level, and fills its bar only when the level was won.
void MatchResultCard::ShowLevel(int level, bool won)
{
    // The headline takes the score's place in ShowFill, so the label stays the same while the bar
    // moves.
    _headline = Translate("p_minigame_solo", level);
    _score->SetText(_headline);
    _scoreValue = 0;
    _isRecord = false;
    _shines = won;
    _share = won ? 1 : 0;
    _best->SetText(Translate(won ? "p_minigame_level_won" : "p_minigame_level_lost"));
}

void MatchResultCard::StartFill()
{
    _animation->animateScore = true;
    // One progress value drives both bar and number, so they arrive together.
    tween::Number(*this, 0, 1, FillSeconds, [this](float progress) { ShowFill(progress); }).SetEase(Ease::OutQuad);
}

void MatchResultCard::ShowFill(float progress)
{
    // Progress is scaled by the share: halfway through, a share of 0.75 fills 0.375 of the bar.
    // The number is floored on the way and exact only at 1, so 12.5 shows 6 at half progress and
    // 12.5 at the end.
    _fill->_fillAmount = progress * _share;
    _score->SetText(!_headline.empty() ? _headline
                                       : FormatScore(progress < 1 ? std::floor(progress * _scoreValue) : _scoreValue));
    // The glint rides the fill's edge.
    Rect& tip = Rect::Of(*_animation->animatedScoreFill);
    tip.SetAnchoredPosition({Rect::Of(_fill->GetObject()).Width() * _fill->_fillAmount, tip.AnchoredPosition().y});
}

void MatchResultCard::ReachEnd()
{
    ShowFill(1);
    _animation->animateScore = false;
    _animation->scoreReachedEnd = true;
    if (_shines)
    {
        _impact->Play();
        PlaySound("GameplayBonus");
    }
    // Only chips that Begin left active take a turn, so with the middle one of three hidden the
    // other two set off at 0 and 0.3 seconds.
    float delay = 0;
    for (const Reward& reward : _rewards)
        if (reward.chip->IsActive())
        {
            Fly(reward, delay);
            delay += 0.3f;
        }
}

// The picture leaves the score and lands on its chip, in the reward group's trigger. It shows only as it sets off, so
// that none waits on the score's text for its turn.
void MatchResultCard::Fly(const Reward& reward, float delay)
{
    // The reward is held by reference until its launch and landing, so _rewards must not be
    // changed while any are pending.
    tween::After(*this, delay, [this, &reward] { Launch(reward); });
}

void MatchResultCard::Launch(const Reward& reward)
{
    Object& flyer = *reward.flyer;
    // Each chip needs a child named "Icon", whose position is read once, at launch.
    const Object& icon = *reward.chip->Find("Icon");
    flyer.SetPosition(_score->GetObject().Position()).SetScale(0.5f).SetActive(true);
    tween::Move(flyer, icon.Position(), FlightSeconds).SetEase(Ease::InOutQuad);
    tween::Scale(flyer, 1, FlightSeconds).SetEase(Ease::OutBack).OnComplete(flyer, [&flyer, &reward] {
        flyer.SetActive(false);
        tween::PunchScale(*reward.chip, 0.25f, 0.4f);
        PlaySound("Plop");
    });
}

void MatchResultCard::RevealRecord()
{
    _animation->showHighScore = _isRecord;
    if (_isRecord)
        PlaySound("Shine");
}

void MatchResultCard::OnDisable()
{
    // A card that closes while waiting must not start when the data comes. The flights are bound
    // to the flyers and not to this component, so they are stopped one by one.
    _waitsForData = false;
    tween::Kill(*this);
    for (const Reward& reward : _rewards)
        tween::Kill(*reward.flyer);
}
} // namespace tov

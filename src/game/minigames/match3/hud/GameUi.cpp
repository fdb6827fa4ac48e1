/*
 * Builds the bars above and below the board and keeps their figures current. AddTo creates the
 * labels and buttons first; SetLevel then fills in the goals and shows the boosters on offer,
 * after which SetLimit and UpdateGoals write new amounts over the old. The goal elements made in
 * SetGoals are kept in _goals, which UpdateGoals refreshes and DescribeGoals sums up for the lose
 * popup.
 */
#include "game/minigames/match3/hud/GameUi.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/hud/BoosterBar.h"
#include "game/minigames/match3/hud/GoalUiElement.h"

namespace tov::match3
{
namespace
{
using kit::Style;

// From here on the limit shows in red.
constexpr int FewMoves = 5;
constexpr int FewSeconds = 10;

Clip SlideIn()
{
    // Both bars come in from outside, 700 above and 500 below, in the 0.45 seconds up to End; the
    // empty last key means no shift.
    constexpr float Start = 1;
    constexpr float End = 1.45f;
    return Clip::Once(End)
        .Move("TopBar", {{Start, {0, 700, 0}}, {End, {}, Ease::OutCubic}})
        .Move("BottomBar", {{Start, {0, -500, 0}}, {End, {}, Ease::OutCubic}});
}
} // namespace

GameUi& GameUi::AddTo(kit::Box area, GameScene& scene)
{
    const kit::Box bars = area.Area("Bars");
    auto& ui = bars.Add<GameUi>();
    ui.AddTopBar(bars.Area("TopBar").Dock(Edge::Top, 200, {24, 12, 24, 0}));
    ui.AddBottomBar(bars.Area("BottomBar").Dock(Edge::Bottom, 170, {24, 0, 24, 50}), scene);
    bars.Add<Animator>().Add("Sliders_In", SlideIn());
    return ui;
}

void GameUi::AddTopBar(kit::Box bar)
{
    const auto limit = bar.Panel("Limit", kit::Tone::Orange).Dock(Edge::Left, 230);
    limit.Label("Title", Style::Caption, "dido_dur_aduziv_moves").Dock(Edge::Top, 56, {10, 8, 10, 0});
    _limitText = limit.Label("Amount", Style::Huge).Stretch({14, 52, 14, 0});
    _limitText->SetFontSize(104).SetWrap(false);

    const auto goals = bar.Panel("Goals").Stretch({246, 0});
    const kit::Box row = goals.Row("GoalGroup", 10).Stretch(10).Aligned(Align::Center);
    goalGroup = row;
    const auto target = row.Amount("ScoreGoalOnly", "ui/star", Style::Title, 110).Hidden();
    _scoreGoalOnlyItem = target;
    _scoreGoalOnlyText = target;

    const auto score = bar.Panel("Score", kit::Tone::Blue).Dock(Edge::Right, 230).AsColumn(0, {12, 8});
    score.Aligned(Align::Center);
    score.Label("Title", Style::Caption, "dido_dur_aduziv_score").Height(52);
    _scoreText = score.Text("Amount", Style::Title, "0").Height(80);
    _scoreText->SetFontSize(64).SetWrap(false);
    _scoreGoalText = score.Label("ScoreGoal", Style::Caption).Height(46).Hidden();
}

void GameUi::AddBottomBar(kit::Box bar, GameScene& scene)
{
    const kit::Box boosters = bar.Row("Boosters", 30).Stretch({170, 0, 0, 0}).Aligned(Align::Center);
    // There is a button for each type; SetLevel picks those to show.
    for (BoosterType type : EnumValues<BoosterType>())
        _boosterButtons.push_back(BuyBoosterButton::AddTo(boosters, type, scene));

    const kit::Box pause = bar.Area("Pause").CenterOn(Align::Left, {70, 0}, {130, 130});
    // A canvas of its own lets the pause button change its order without the rest of the bar.
    _pauseButton = pause.Add<Canvas>();
    LiftPauseButton(false);
    pause.IconButton("SettingsButton", "match3/pause", kit::Tone::Blue)
        .Stretch()
        .OnClick(scene, &GameScene::OnPauseButtonPressed);
}

void GameUi::LiftPauseButton(bool isLifted)
{
    _pauseButton->_order = isLifted ? Popup::Order + 1 : kit::order::Minigame;
}

void GameUi::SetLevel(const Level& level)
{
    SetGoals(level.goals);
    for (const Ref<BuyBoosterButton>& button : _boosterButtons)
        button->GetObject().SetActive(level.Offers(button->boosterType));
}

void GameUi::SetGoals(const std::vector<Goal>& goals)
{
    // Without a score goal both places for it stay hidden, as they were built.
    if (const auto score = std::ranges::find_if(goals, &Goal::Is<Goal::Score>); score != goals.end())
    {
        // A score goal of 5000 stands alone in the goal row, or as "/ 5000" under the score when
        // there are others.
        _scoreGoalOnlyItem->SetActive(goals.size() == 1);
        _scoreGoalOnlyText->SetText(std::to_string(score->amount));
        _scoreGoalText->GetObject().SetActive(goals.size() > 1);
        _scoreGoalText->SetText(fmt::format("/ {}", score->amount));
    }
    // Score goals take no element, so they don't count: three others shrink from 126 to 100.8, two
    // keep their size.
    const bool isCrowded = std::ssize(goals) - std::ranges::count_if(goals, &Goal::Is<Goal::Score>) >= 3;
    for (const Goal& goal : goals)
        if (!goal.Is<Goal::Score>())
            _goals.push_back(GoalUiElement::AddTo(*goalGroup, goal, 126 * (isCrowded ? 0.8f : 1)));
}

void GameUi::SetLimit(LimitType type, int amount)
{
    const bool isTime = type == LimitType::Time;
    // The bound itself is low: 5 moves or 10 seconds already show in red.
    const bool isLow = amount <= (isTime ? FewSeconds : FewMoves);
    // 75 seconds read "01:15", while 75 moves read "75".
    _limitText->SetText(isTime ? fmt::format("{:02}:{:02}", amount / 60 % 60, amount % 60) : std::to_string(amount));
    _limitText->SetOutline(9, isLow ? kit::ShadesOf(kit::Tone::Red).lip : palette::Ink);
    // Moves bounce at each call, time only once it is low, so an ample clock doesn't jump with
    // every update.
    if (isLow || !isTime)
        tween::PunchScale(_limitText->GetObject(), isLow ? 0.4f : 0.15f, 0.3f);
}

void GameUi::UpdateGoals(const GameState& state)
{
    for (const Ref<GoalUiElement>& goal : _goals)
        goal->UpdateGoal(state);
    // The exchange stores the new score and gives back the old, so an unchanged one neither
    // rewrites the text nor bounces.
    if (std::exchange(_score, state.score) == state.score)
        return;
    _scoreText->SetText(std::to_string(_score));
    tween::PunchScale(_scoreText->GetObject(), 0.2f, 0.25f);
}

Value GameUi::DescribeGoals() const
{
    Value::Array goals;
    for (const Ref<GoalUiElement>& goal : _goals)
        goals.push_back(goal->Describe());
    return goals;
}
} // namespace tov::match3

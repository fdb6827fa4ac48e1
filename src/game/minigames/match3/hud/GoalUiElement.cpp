/*
 * Shows one goal as a picture over a count, and swaps the count for a tick or a cross at the end.
 * In play, UpdateGoal compares the state with the last count shown and passes a smaller one to
 * ShowMissing, which ticks the goal at zero. The lose popup uses the form of AddTo without a goal
 * and sets the mark itself, from data of the shape that Describe returns.
 */
#include "game/minigames/match3/hud/GoalUiElement.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
GoalUiElement& GoalUiElement::AddTo(kit::Box row, const std::string& pictureName, float size)
{
    const kit::Box root = row.Area(pictureName).Size(size * 1.12f, size * 1.3f);
    auto& element = root.Add<GoalUiElement>();
    element._image = root.Picture("Picture", "match3/" + pictureName).CenterOn(Align::Top, {0, -size / 2}, Vec2(size));

    const Vec2 foot{0, size * 0.22f};
    element._amountText =
        root.Label("Amount", kit::Style::Overlay).CenterOn(Align::Bottom, foot, {size * 1.2f, size * 0.7f});
    element._amountText->SetFontSize(size * 0.48f).SetWrap(false);
    // The marks stand at the amount's own foot, hidden until SetCompletedTick shows one in its
    // place.
    element._tick = root.Picture("Tick", "ui/check").CenterOn(Align::Bottom, foot, Vec2(size * 0.62f)).Hidden();
    element._cross = root.Picture("Cross", "ui/cross").CenterOn(Align::Bottom, foot, Vec2(size * 0.62f)).Hidden();
    element._tick->Add<kit::PopIn>();
    return element;
}

GoalUiElement& GoalUiElement::AddTo(kit::Box row, const Goal& goal, float size)
{
    GoalUiElement& element = AddTo(row, goal.PictureName(), size);
    element._goal = goal;
    element.ShowMissing(goal.amount);
    return element;
}

void GoalUiElement::ShowMissing(int missing)
{
    _missing = missing;
    _amountText->SetText(_goal.Is<Goal::AllChocolate>() ? Translate("dido_dur_aduziv_all") : std::to_string(missing));
    if (missing <= 0)
        SetCompletedTick(true);
}

void GoalUiElement::UpdateGoal(const GameState& state)
{
    // Only a drop counts: with 3 shown, 4 or 3 missing changes nothing and 2 is shown.
    if (_goal.Missing(state) >= _missing)
        return;
    ShowMissing(_goal.Missing(state));
    tween::PunchScale(_amountText->GetObject(), 0.35f, 0.3f);
    // ShowMissing may just have completed the goal, so this has to come after it for the bigger
    // bounce.
    tween::PunchScale(_image->GetObject(), _isCompleted ? 0.5f : 0.2f, 0.3f);
    if (!_isCompleted)
        return;
    PlaySound("ReachedGoal");
    particles::PlayOnce(GetObject(), GetObject().Position(), particles::StarBurst({palette::Gold, palette::Green}));
}

void GoalUiElement::SetCompletedTick(bool completed)
{
    _isCompleted = completed;
    _amountText->GetObject().SetActive(false);
    _tick->SetActive(completed);
    _cross->SetActive(!completed);
}

Value GoalUiElement::Describe() const
{
    return Value::Map{{"picture", _goal.PictureName()}, {"completed", _isCompleted}};
}
} // namespace tov::match3

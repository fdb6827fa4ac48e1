/*
 * Builds a level text above a row of goals and fills both from a map of values; Initialize returns
 * the body's fixed height.
 */
#include "game/minigames/match3/popups/DidoDurAduzivEndGameFailurePopupContent.h"

#include "engine/ui/Label.h"
#include "game/minigames/match3/hud/GoalUiElement.h"

namespace tov::match3
{
void DidoDurAduzivEndGameFailurePopupContent::Build(Object& object)
{
    const kit::Box body = kit::Box(object).AsColumn(20).Aligned(Align::Center);
    auto& content = body.Add<DidoDurAduzivEndGameFailurePopupContent>();
    content._textLevel = body.Label("Level", kit::Style::Title).Height(100);
    content._goalGroup = body.Well("GoalGroup").Height(260).AsRow(20).Aligned(Align::Center);
}

float DidoDurAduzivEndGameFailurePopupContent::Initialize(const Value::Map& contentData)
{
    const Value::Array& goals = contentData.at("goals").Items();
    _textLevel->SetText(contentData.at("textLevel").AsText());
    // The well is hidden when there are no goals, so no empty frame shows.
    _goalGroup->SetActive(!goals.empty());
    // Setting the mark, ticked or crossed, also hides the amount, which has no number here.
    for (const Value& goal : goals)
        GoalUiElement::AddTo(*_goalGroup, goal["picture"].Text(), 150).SetCompletedTick(goal["completed"].AsBool());
    return Height;
}
} // namespace tov::match3

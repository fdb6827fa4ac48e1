/*
 * Build makes the popup's widgets once and keeps references to them in the component, and
 * Initialize later fills them from the popup's data map, so Build has to come first. Both agree on
 * one height, which sizes the body and is also what Initialize returns.
 */
#include "game/minigames/vaz_urudeda/hud/VazUrudedaEndGameFailurePopupContent.h"

#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"

namespace tov::flyer
{
namespace
{
// Both marks of a card land on the same corner spot, so they cover each other if both are active.
Ref<Object> AddMark(kit::Box card, std::string name, std::string_view sprite)
{
    return card.Picture(std::move(name), sprite).CenterOn(Align::TopRight, {-26, -26}, {104, 104});
}
} // namespace

void VazUrudedaEndGameFailurePopupContent::Build(Object& object)
{
    const kit::Box body = kit::Box(object).Height(Height);
    auto& content = body.Add<VazUrudedaEndGameFailurePopupContent>();
    content._textLevel = body.Label("Level", kit::Style::Heading).Dock(Edge::Top, 80);
    const kit::Box cards = body.Row("Objectives", 44).Dock(Edge::Bottom, ObjectiveCardSize.y);

    const ObjectiveCard total = AddObjectiveCard(cards, "TotalBuzz", "buzz", "p_flyer_goal_total");
    content.objTotalBuzzNb = total.number;
    content.objTotalBuzzYes = AddMark(total.card, "Yes", "ui/check");
    content.objTotalBuzzNo = AddMark(total.card, "No", "ui/cross");

    const ObjectiveCard streak = AddObjectiveCard(cards, "MaxBuzz", "streak", "p_flyer_goal_streak");
    content.objMaxBuzzNb = streak.number;
    content.objMaxBuzzYes = AddMark(streak.card, "Yes", "ui/check");
    content.objMaxBuzzNo = AddMark(streak.card, "No", "ui/cross");
}

// The Yes and No flags of an objective are read separately and neither is worked out from the
// other. Showing just one mark per objective is therefore up to whoever fills the map.
float VazUrudedaEndGameFailurePopupContent::Initialize(const Value::Map& contentData)
{
    const Value data = contentData;
    _textLevel->SetText(data["textLevel"].AsText());
    objMaxBuzzNb->SetText(data["objMaxBuzzNb"].AsText());
    objMaxBuzzYes->SetActive(data["objMaxBuzzYes"].AsBool());
    objMaxBuzzNo->SetActive(data["objMaxBuzzNo"].AsBool());
    objTotalBuzzNb->SetText(data["objTotalBuzzNb"].AsText());
    objTotalBuzzYes->SetActive(data["objTotalBuzzYes"].AsBool());
    objTotalBuzzNo->SetActive(data["objTotalBuzzNo"].AsBool());
    return Height;
}
} // namespace tov::flyer

/*
 * Shows the player's solo progress for one cause as a ring around a button that opens the
 * objectives popup. The selection of a building changes the cause; changes to the counts or
 * ladders redraw the last one, kept in _impactType. Everything is read afresh from
 * Objectives_Manager at each redraw.
 */
#include "game/impacts/objectives/CurrentImpactObjectiveButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/objectives/Objectives_Interface.h"
#include "game/impacts/objectives/Objectives_Manager.h"

namespace tov
{
// Needs _objectives to be set already, since it subscribes to its ladders here.
void CurrentImpactObjectiveButton::OnCreate()
{
    Impacts_Manager& impacts = *Impacts_Manager::Instance();
    impacts.OnSelectedImpactChanged.Add(*this, &CurrentImpactObjectiveButton::SelectedImpactChanged);

    // The count and the rung also move on while no building is selected.
    const auto refresh = [this] { SelectedImpactChanged(_impactType); };
    impacts.OnFullLevelImpactCountUpdated.Add(*this, refresh);
    _objectives->OnLaddersChanged.Add(*this, refresh);
}

void CurrentImpactObjectiveButton::SelectedImpactChanged(Impact::ImpactTypeEnum impactType)
{
    _impactType = impactType;
    const Impacts_Manager::ImpactData& look = Impacts_Manager::DataOf(impactType);
    _image->SetSprite(kit::SpriteNamed(look.Visuel));
    // The track is the cause's own colour taken 70% of the way to cream, so it stays paler than
    // the fill.
    _fillBackgroundImage->_color = Lerp(look.FirstTextColor, palette::Cream, 0.7f);
    _fillForegroundImage->_color = look.FirstTextColor;

    const ObjectivePtr rung = _objectives->CurrentRung(ObjectiveType::solo, impactType);
    if (!rung)
        return;
    const ObjectivePtr below = _objectives->LastSoloObjectifs[impactType];
    // The number shown counts from the rung below, not from zero. With rungs at 100 and 250, a
    // count of 180 shows 80, and a count of 300 is capped at 250 and shows 150. On the first rung
    // there is none below, and the full count is shown.
    const int count = std::min(Objectives_Manager::CountOf(ObjectiveType::solo, impactType), rung->ObjectifTotal);
    _countText->SetText(std::to_string(count - (below ? below->ObjectifTotal : 0)));
    _fillForegroundImage->_fillAmount = _objectives->ProgressOf(*rung);
}

void AddObjectiveButton(kit::Box buttons, Objectives_Manager& objectives)
{
    const auto button = buttons.Hotspot("ObjectivesButton").Size(140, 140).Id("objectives_button");
    auto& ring = button.Add<CurrentImpactObjectiveButton>();
    ring._objectives = objectives;
    button.OnClick(ring, [] { Objectives_Interface::Instance()->DisplayPopup(); });
    button.Shape("Rim", palette::Cream, Image::FullyRound);
    // The discs are stacked from back to front. Track and Fill are inset by 6 and Face by 22, so
    // Face hides their middle and leaves a visible ring 16 wide.
    ring._fillBackgroundImage = button.Shape("Track", palette::Parchment, Image::FullyRound).Stretch(6);
    ring._fillForegroundImage =
        button.Shape("Fill", palette::Green, Image::FullyRound).Stretch(6)->SetFill(Fill::Clockwise, 0);
    button.Shape("Face", palette::White, Image::FullyRound).Stretch(22);
    ring._image = button.Picture("Icon", "ui/reforestation").Stretch(30);
    ring._countText = button.Text("Count", kit::Style::Caption, "0").CenterOn(Align::Bottom, {0, 8}, {120, 50});
}
} // namespace tov

#include "game/impacts/objectives/CurrentImpactObjectiveButton.h"

#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/objectives/Objectives_Interface.h"
#include "game/impacts/objectives/Objectives_Manager.h"

namespace tov
{
void CurrentImpactObjectiveButton::OnCreate()
{
    Impacts_Manager::Instance()->OnSelectedImpactChanged.Add(*this,
                                                             &CurrentImpactObjectiveButton::SelectedImpactChanged);
}

void CurrentImpactObjectiveButton::SelectedImpactChanged(Impact::ImpactTypeEnum impactType)
{
    const Impacts_Manager::ImpactData& look = Impacts_Manager::DataOf(impactType);
    _image->SetSprite(kit::SpriteNamed(look.Visuel));
    _fillBackgroundImage->_color = Lerp(look.FirstTextColor, palette::Cream, 0.7f);
    _fillForegroundImage->_color = look.FirstTextColor;

    const Ref<Objectives_Manager> objectives = Objectives_Manager::Instance();
    const ObjectivePtr rung = objectives ? objectives->CurrentRung(ObjectiveType::solo, impactType) : nullptr;
    if (!rung)
        return;
    const ObjectivePtr below = objectives->LastSoloObjectifs[impactType];
    const int count = std::min(Objectives_Manager::CountOf(ObjectiveType::solo, impactType), rung->ObjectifTotal);
    _countText->SetText(std::to_string(count - (below ? below->ObjectifTotal : 0)));
    _fillForegroundImage->_fillAmount = objectives->ProgressOf(*rung);
}

void AddObjectiveButton(kit::Box buttons)
{
    const auto button = buttons.Hotspot("ObjectivesButton").Size(140, 140).Id("objectives_button");
    auto& ring = button.Add<CurrentImpactObjectiveButton>();
    button.OnClick(ring, [] { Objectives_Interface::Instance()->DisplayPopup(); });
    button.Shape("Rim", palette::Cream, Image::FullyRound);
    ring._fillBackgroundImage = button.Shape("Track", palette::Parchment, Image::FullyRound).Stretch(6);
    ring._fillForegroundImage =
        button.Shape("Fill", palette::Green, Image::FullyRound).Stretch(6)->SetFill(Fill::Clockwise, 0);
    button.Shape("Face", palette::White, Image::FullyRound).Stretch(22);
    ring._image = button.Picture("Icon", "ui/reforestation").Stretch(30);
    ring._countText = button.Text("Count", kit::Style::Caption, "0").CenterOn(Align::Bottom, {0, 8}, {120, 50});
}
} // namespace tov

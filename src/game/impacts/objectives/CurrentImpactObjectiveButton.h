#pragma once

#include "game/impacts/buildings/Impact.h"
#include "game/kit/Kit.h"

namespace tov
{
class Objectives_Manager;

// The button of the objectives, in a ring that shows the player's way to the next rung of the selected building's
// cause.
class CurrentImpactObjectiveButton : public Component
{
public:
    void SelectedImpactChanged(Impact::ImpactTypeEnum impactType);

    Ref<Objectives_Manager> _objectives;
    Ref<Image> _image;
    Ref<Label> _countText;
    Ref<Image> _fillBackgroundImage;
    Ref<Image> _fillForegroundImage;

private:
    void OnCreate() override;

    Impact::ImpactTypeEnum _impactType = Impact::ImpactTypeEnum::reforestation;
};

void AddObjectiveButton(kit::Box buttons, Objectives_Manager& objectives);
} // namespace tov

#pragma once

#include "game/impacts/buildings/Impact.h"
#include "game/kit/Kit.h"

namespace tov
{
// The button of the objectives, in a ring that shows the player's way to the next rung of the selected building's
// cause.
class CurrentImpactObjectiveButton : public Component
{
public:
    void SelectedImpactChanged(Impact::ImpactTypeEnum impactType);

    Ref<Image> _image;
    Ref<Label> _countText;
    Ref<Image> _fillBackgroundImage;
    Ref<Image> _fillForegroundImage;

private:
    void OnCreate() override;
};

void AddObjectiveButton(kit::Box buttons);
} // namespace tov

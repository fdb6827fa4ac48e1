/*
 * Shows a center's new level beside the one before, and on acceptance clears the center's mark,
 * tells its listeners and hides itself.
 */
#include "game/volunteers/panel/VolunteerLevelUpPannel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/services/Audio_Manager.h"
#include "game/volunteers/centers/VolunteersCenterData.h"

namespace tov
{
void VolunteerLevelUpPannel::OnCreate()
{
    _levelUpAcceptButton->Clicked.Add(*this, &VolunteerLevelUpPannel::Accept);
}

void VolunteerLevelUpPannel::Initialize(VolunteersCenterData& center, SpritePtr icon)
{
    _volunteersCenterData = center;
    GetObject().SetActive(true);
    for (const Ref<Image>& image : _IconsImagesCenter)
        image->SetSprite(icon);
    _newLevelTxt->SetText(std::to_string(center.Level()));
    // The center has already been raised: at level 4 the labels read 3 and 4.
    _oldLevel->SetText(std::to_string(center.Level() - 1));
}

void VolunteerLevelUpPannel::Accept()
{
    PlaySound("VictorySound");
    VolunteersCenterData* center = _volunteersCenterData.Get();
    if (!center)
        return;
    // Cleared before the event, so that listeners who look at the center find the level-up
    // settled.
    center->HasLevelUpRecently = false;
    OnAcceptButton.Raise();
    ClosePannel();
}

void VolunteerLevelUpPannel::ClosePannel()
{
    GetObject().SetActive(false);
}
} // namespace tov

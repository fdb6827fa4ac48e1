#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace tov
{
class Button;
class Image;
class Label;
class VolunteersCenterData;

// Takes the place of the task list after a center's level-up, until the player accepts it.
class VolunteerLevelUpPannel : public Component
{
public:
    void Initialize(VolunteersCenterData& center, SpritePtr icon);
    void ClosePannel();

    Ref<Label> _newLevelTxt;
    Ref<Label> _oldLevel;
    Ref<Button> _levelUpAcceptButton;
    std::vector<Ref<Image>> _IconsImagesCenter;
    Event<> OnAcceptButton;

private:
    void OnCreate() override;
    void Accept();

    Ref<VolunteersCenterData> _volunteersCenterData;
};
} // namespace tov

#pragma once

#include "engine/scene/Component.h"
#include "game/impacts/missions/Missions_MissionTracker.h"

namespace tov
{
class Button;
class Image;
class Label;

// One mission's row, in the popup or on the dashboard.
class Missions_Item2D : public Component
{
public:
    void Initialize(Missions_MissionTracker& tracker, bool isInDashboard);
    void UpdateView();
    void ClicOnClaim();

    Ref<Image> _icon;
    Ref<Label> _description;
    Ref<Label> _count;
    Ref<Image> _slider;
    Ref<Label> _rewardXPText;
    // The best of what it gives besides xp.
    Ref<Image> _prizeIcon;
    // It greys while it is inert.
    Ref<Button> _claimBtn;

private:
    void OnEnable() override { UpdateView(); }

    Ref<Missions_MissionTracker> _trackerRef;
    bool _isInDashboard = false;
};
} // namespace tov

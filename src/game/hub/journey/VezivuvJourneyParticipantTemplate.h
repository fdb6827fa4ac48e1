#pragma once

#include "engine/scene/Component.h"
#include "game/hub/journey/VezivuvJourney.h"

namespace tov
{
class Image;
class Label;

// A participant's figure: a bubble with their avatar, which points at the step where it stands.
class VezivuvJourneyParticipantTemplate : public Component
{
public:
    static VezivuvJourneyParticipantTemplate& Create(Object& layer, const VezivuvJourneyParticipant& participant);

    // How many opponents it stands for.
    void SetCounter(int count);
    // The player is left of the path, and the opponents right of it.
    Vec3 PlaceAt(int step) const;

    int Step = 0;
    RoutineHandle Walk;

private:
    void SetAvatarImg(const VezivuvJourneyParticipant& participant);

    bool _isPlayer = false;
    Ref<Image> _avatarImg;
    Ref<Label> _counterText;
};
} // namespace tov

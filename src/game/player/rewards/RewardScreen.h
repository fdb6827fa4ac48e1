#pragma once

#include "game/player/rewards/Missions_Rewards.h"
#include "game/player/rewards/RewardIconData.h"

namespace tov
{
// A full-screen page that shows one reward. The same page serves again for the next.
class RewardScreen : public Component
{
public:
    virtual void Open(RewardContents contents) = 0;
    virtual void CloseScreen()
    {
        GetObject().SetActive(false);
        _isClosing = false;
        OnRewardEnded.Raise(*this);
    }

    Event<RewardScreen&> OnRewardEnded;
    Missions_Rewards::RewardScreenData Data;

protected:
    bool _isClosing = false;
};
} // namespace tov

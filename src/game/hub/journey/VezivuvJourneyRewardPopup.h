#pragma once

#include "game/kit/UICustomPopup.h"

namespace tov
{
class Label;
class ScrollView;

// The journey's ranking, with the reward of each rank. Claiming one's own after the end leads to the next journey.
class VezivuvJourneyRewardPopup : public UICustomPopup
{
public:
    // During the tutorial this joins a journey instead.
    void Show(bool skipAnimation = false) override;
    // For when the reward has been granted.
    Task<> ClickOnNextJourney();

    Ref<Label> _explanation;
    // The rows are its content.
    Ref<ScrollView> _scroller;
    Ref<Object> _blockScroller;

private:
    void OnStart() override;
    void OpenAnimationDone() override;
    void Close() override;
    void Initialize();
    Task<> SnapToPlayer(float duration);

    Ref<Object> _myParticipant;
};

VezivuvJourneyRewardPopup& AddJourneyRanking(Object& parent);
} // namespace tov

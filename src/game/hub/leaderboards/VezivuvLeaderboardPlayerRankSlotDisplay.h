#pragma once

#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"

namespace tov
{
class Image;
class Label;

// Shows one row of a leaderboard, be it of scores or of donations.
class VezivuvLeaderboardPlayerRankSlotDisplay : public Component
{
public:
    // Its template, for a column.
    static void Build(Object& object);

    void Initialize(const VezivuvLeaderboardPlayerRankSlot& playerRankSlot);
    const VezivuvLeaderboardPlayerRankSlot& RankSlot() const { return _rankSlot; }

private:
    Ref<Image> _background;
    Ref<Label> _rankText;
    Ref<Label> _nameText;
    Ref<Label> _scoreText;
    Ref<Object> _youObject;
    Ref<Image> _avatarImage;
    Ref<Image> _starImage;
    VezivuvLeaderboardPlayerRankSlot _rankSlot;
};
} // namespace tov

#pragma once

#include "game/kit/UICustomPopup.h"

namespace tov
{
class GameLogo;
class Image;
class Label;
class VezivuvLeaderboardPopup;

// After a Challenge: the score, the rank and the way to the leaderboard. It may open before the score and the rank are
// known, and fills them in as they arrive.
class VezivuvEndGamesScoringPopup : public UICustomPopup
{
public:
    void Show(bool skipAnimation = false) override;
    void Close() override;
    void OpenLeaderboard();

    Ref<VezivuvLeaderboardPopup> _leaderboardPopup;
    Ref<GameLogo> _gameLogo;
    Ref<Label> _score;
    Ref<Object> _newHightScoreImage;
    Ref<Image> _avatar;
    Ref<Label> _playerName;
    Ref<Label> _rank;
    Ref<Object> _rankUpImage;

private:
    void OnStart() override;
    void ShowScore();
    void ShowRank();
};

VezivuvEndGamesScoringPopup& AddScoringPopup(Object& parent);
} // namespace tov

/*
 * Lays out one leaderboard row and fills it with data. Build creates the widgets once and keeps
 * references to them, and Initialize then writes a row into those widgets, so it needs an object
 * that Build has set up.
 */
#include "game/hub/leaderboards/VezivuvLeaderboardPlayerRankSlotDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hub/HubWidgets.h"

namespace tov
{
void VezivuvLeaderboardPlayerRankSlotDisplay::Build(Object& object)
{
    auto& display = object.Add<VezivuvLeaderboardPlayerRankSlotDisplay>();
    const auto row = kit::Box(object).Height(128).Card("Card").AsRow(16, {14, 0, 30, 8});
    display._background = row;

    const RankMedal medal = AddRankMedal(row);
    display._starImage = medal.star;
    display._rankText = medal.text;
    display._avatarImage = row.Icon("Avatar", "hub/avatar_0", 100);
    // Names are shown as plain text on one line, so that markup typed into a name is not
    // interpreted and a long one does not grow the row.
    display._nameText =
        row.Label("Name", kit::Style::Heading).Flexible().Aligned(Align::Left)->SetRich(false).SetWrap(false);

    const kit::Box you = row.Shape("You", palette::Orange, Image::FullyRound).Size(110, 56);
    you.Label("Text", kit::Style::Caption, "p_leaderboard_you")->SetOutline(0, {});
    display._youObject = you;
    display._scoreText = row.Label("Score", kit::Style::Number)->SetWrap(false);
}

void VezivuvLeaderboardPlayerRankSlotDisplay::Initialize(const VezivuvLeaderboardPlayerRankSlot& playerRankSlot)
{
    // The copy stays readable through RankSlot, which the leaderboard popup uses to find where the
    // next row belongs.
    _rankSlot = playerRankSlot;
    _youObject->SetActive(_rankSlot.IsPlayer);
    _background->_color = _rankSlot.IsPlayer ? OwnRowColor : palette::White;
    _nameText->SetText(_rankSlot.Name);
    _rankText->SetText(fmt::format("#{}", _rankSlot.Rank));
    _scoreText->SetText(std::to_string(_rankSlot.Score));
    _starImage->SetSprite(RankStarSprite(_rankSlot.Rank));
    // An index without a sprite leaves the current picture in place, which on a fresh row is the
    // one Build gave it.
    if (SpritePtr avatar = AvatarSprite(_rankSlot.AvatarIndex))
        _avatarImage->SetSprite(std::move(avatar));
}
} // namespace tov

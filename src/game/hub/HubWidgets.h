#pragma once

#include "engine/animation/Tween.h"
#include "game/kit/Kit.h"

// What several screens of the hub share.
namespace tov
{
// Over the arena's interface, and under the shop and the other popups that the hub can lead to.
namespace hub_order
{
inline constexpr int Selection = kit::order::Popup - 40;
inline constexpr int EndOfGame = kit::order::Popup - 30;
inline constexpr int Journey = kit::order::Popup - 30;
inline constexpr int Detail = kit::order::Popup - 20;
} // namespace hub_order

// A minigame's logo or, when it has none, its title.
class GameLogo : public Component
{
public:
    // An id that is no game's changes nothing.
    void ShowGame(std::string_view gameId);

    Ref<Image> _picture;
    Ref<Label> _title;
};
kit::Node<GameLogo> AddGameLogo(const kit::Box& parent);

// The head of the animal with that character index; null when there is none.
SpritePtr AvatarSprite(int characterIndex);
// The gold, silver or bronze star of the first three ranks; null for the others.
SpritePtr RankStarSprite(int rank);

// The start of a ranking's row: the rank, over its star if it has one.
struct RankMedal
{
    Ref<Image> star;
    Ref<Label> text;
};
RankMedal AddRankMedal(const kit::Box& row);
inline constexpr Color OwnRowColor = Color::Hex(0xffe28f);

// Centres a list on a height in its content's space, as far as it reaches. This works at any scale of the popup.
Tween ScrollToHeight(ScrollView& list, float height, float seconds);

// Slowly turning rays, for behind something that shines.
kit::Node<Image> AddRays(const kit::Box& parent, Color color, float size);
} // namespace tov

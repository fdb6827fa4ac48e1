/*
 * Supplies small pieces for the hub's screens: game logos, avatar and rank pictures, ranking
 * medals, turning rays, and a scroll that centres a list on a given height.
 */
#include "game/hub/HubWidgets.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/hub/VezivuvManager.h"
#include "game/kit/MotionWidgets.h"

namespace tov
{
void GameLogo::ShowGame(std::string_view gameId)
{
    const VezivuvGameInfos* game = VezivuvManager::Instance()->FindGame(gameId);
    if (!game)
        return;
    _picture->SetSprite(game->GameLogo);
    // The title is emptied when there is a logo, so that the two never overlap; a null logo also
    // clears the picture of the game shown before.
    _title->SetText(game->GameLogo ? "" : game->Title);
}

kit::Node<GameLogo> AddGameLogo(const kit::Box& parent)
{
    const kit::Box box = parent.Area("Logo");
    auto& logo = box.Add<GameLogo>();
    logo._picture = box.Picture("Picture", {});
    logo._title = box.Label("Title", kit::Style::Title)->SetLineSpacing(0.85f);
    return {logo, box.Root(), box.Root()};
}

SpritePtr AvatarSprite(int characterIndex)
{
    return Assets::Get().Sprite(fmt::format("hub/avatar_{}", characterIndex));
}

SpritePtr RankStarSprite(int rank)
{
    return Assets::Get().Sprite(fmt::format("hub/rank_{}", rank));
}

RankMedal AddRankMedal(const kit::Box& row)
{
    const auto star = row.Icon("Star", {}, 116);
    const auto text = star.Label("Rank", kit::Style::Heading).Stretch({-6, 10, -6, 0});
    // Wrapping is off so that a rank of several digits stays on one line over the star.
    return {star, text->SetFontSize(40).SetWrap(false)};
}

Tween ScrollToHeight(ScrollView& list, float height, float seconds)
{
    const Rect& content = list.ContentRect();
    const float viewHeight = list.GetRect().Height();
    // At least 1, so a list shorter than its view does not divide by zero or a negative number.
    const float reach = std::max(content.Height() - viewHeight, 1.f);
    // 0 is the bottom and 1 the top. With content from -2000 to 0 and a view of 600, the reach is
    // 1400, and height -1000 gives (-1000 + 2000 - 300) / 1400 = 0.5. Height -100 gives 1.14,
    // clamped to 1.
    const float target = std::clamp((height - content.LocalBox().min.y - viewHeight / 2) / reach, 0.f, 1.f);
    // Stops an earlier scroll even before a jump, as it would otherwise go on moving the list away
    // from the new target.
    tween::Kill(list);
    if (seconds > 0)
        return tween::Number(list, list.NormalizedPosition().y, target, seconds,
                             [&list](float position) { list.SetNormalizedY(position); });
    // Zero or negative seconds jump at once, and the returned tween is empty.
    list.SetNormalizedY(target);
    return {};
}

kit::Node<Image> AddRays(const kit::Box& parent, Color color, float size)
{
    const auto rays = parent.Icon("Rays", "ui/rays", size);
    rays->_color = color;
    rays.Add<Rotate_Object>(Rotate_Object::Axes::Z, -20);
    return rays;
}
} // namespace tov

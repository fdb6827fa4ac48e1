/*
 * Builds a participant's figure in code: a bubble, an avatar picture and a counter label, each
 * placed within a box under the map layer. The player gets a larger figure with a bobbing bubble,
 * an opponent a smaller, still one. The same flag later decides which picture the avatar takes and
 * on which side of a step the figure stands.
 */
#include "game/hub/journey/VezivuvJourneyParticipantTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/journey/VezivuvJourneyMap.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/island/avatar/TextureUtils.h"
#include "game/player/PlayerManager.h"

namespace tov
{
VezivuvJourneyParticipantTemplate& VezivuvJourneyParticipantTemplate::Create(
    Object& layer, const VezivuvJourneyParticipant& participant)
{
    const bool isPlayer = participant.IsPlayer;
    const kit::Box box = kit::Box(layer).Area(isPlayer ? "PlayerFigure" : "Opponent_" + participant.Id);
    box.CenterOn(Align::Center, {}, Vec2(isPlayer ? 300 : 200));
    const auto bubble = box.Picture("Bubble", isPlayer ? "journey/player_bubble" : "journey/opponent_bubble");
    if (isPlayer)
        bubble.Add<Animator>().Add("Idle", Clip::Looping(1.4f).Bob("", {6, 0, 0}));

    auto& figure = box.Add<VezivuvJourneyParticipantTemplate>();
    // Must be set before SetAvatarImg runs, which reads it to decide whether the player's own
    // picture is tried.
    figure._isPlayer = isPlayer;
    figure._avatarImg = bubble.Picture("Avatar", "hub/avatar_0").CenterOn(Align::Center, {}, Vec2(isPlayer ? 132 : 92));
    figure._counterText = box.Label("Counter", kit::Style::Overlay).CenterOn(Align::Center, {44, -48}, {120, 70});
    figure.SetAvatarImg(participant);
    return figure;
}

void VezivuvJourneyParticipantTemplate::SetAvatarImg(const VezivuvJourneyParticipant& participant)
{
    // Without a sprite for this avatar, the placeholder given in Create stays.
    if (SpritePtr head = AvatarSprite(participant.Avatar))
        _avatarImg->SetSprite(std::move(head));
    if (!_isPlayer)
        return;

    // The new picture is for the next time.
    if (Dashboard_Manager::Exists())
        Dashboard_Manager::Instance()->HandleEndOfFramePicture();
    if (TexturePtr picture = TextureUtils::LoadFile(TextureUtils::AvatarPictureName(PlayerManager::Instance()->Name)))
        _avatarImg->SetSprite(Sprite::Of(std::move(picture))).GetRect().CenterOn(Align::Center, {0, -15}, Vec2(180));
}

void VezivuvJourneyParticipantTemplate::SetCounter(int count)
{
    // The figure itself is one of the count, so 3 opponents show "+2", and 1 or 0 show nothing.
    _counterText->SetText(count > 1 ? fmt::format("+{}", count - 1) : "");
}

Vec3 VezivuvJourneyParticipantTemplate::PlaceAt(int step) const
{
    return Vec3(VezivuvJourneyMap::PositionOfStep(step) + Vec2(_isPlayer ? -158 : 130, 10), 0);
}
} // namespace tov

/*
 * Fills skill slots with their picture, count and price, and ties a slot's Refresh to the data
 * manager's update event for as long as the slot is enabled. OnEnable looks the manager up once,
 * so a slot enabled before ClaimInstance has run gets no updates until it is enabled again.
 */
#include "game/arena/skills/Arena_SkillSlot.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tov
{
Task<> Arena_BMDataManager::Initialize()
{
    log::Info("on est dans le initialize du BMDatamanager");
    ClaimInstance();
    isFirstConnexion = false;
    co_return;
}

void Arena_SkillSlot::Initialize(SpritePtr sprite, int count, bool isBonus, int skillIndex)
{
    _slotImage->SetSprite(std::move(sprite));
    _slotCountText->SetText(std::to_string(count));
    _isBonus = isBonus;
    _skillIndex = skillIndex;
}

void Arena_SkillSlot::OnEnable()
{
    if (const Ref<Arena_BMDataManager> data = Arena_BMDataManager::Instance())
        ListenWhileEnabled(data->OnDataUpdated, &Arena_SkillSlot::Refresh);
}

void Arena_BuySkillSlot::Initialize(SpritePtr sprite, int count, bool isBonus, int skillIndex, std::string headerText,
                                    int starsCost)
{
    // Four arguments pick the base overload, which the using declaration in the header keeps
    // visible beside this one.
    Initialize(std::move(sprite), count, isBonus, skillIndex);
    _headerText->SetText(std::move(headerText));
    _starsCost->SetText(std::to_string(starsCost));
}
} // namespace tov

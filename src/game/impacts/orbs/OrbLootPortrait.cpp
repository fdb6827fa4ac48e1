/*
 * Fills a loot card in two steps: Initialize sets its pictures and count but leaves them
 * transparent, and DisplayPortrait fades them in, the picture first and the count after it.
 * Initialize has to come first for each loot, since it also picks which of the two pictures is
 * active.
 */
#include "game/impacts/orbs/OrbLootPortrait.h"

#include "core/Log.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/player/catalogue/InventoryManager.h"

namespace tov
{
namespace
{
using Graphics = std::initializer_list<Ref<Graphic>>;

void Reveal(Graphics graphics, float seconds)
{
    for (const Ref<Graphic>& graphic : graphics)
    {
        tween::Fade(*graphic, 1, seconds);
        OrbLootPortrait::PunchScaleApparition(graphic->GetObject());
    }
}
} // namespace

void OrbLootPortrait::Initialize(const OrbLoot& loot, int valueToDisplay, std::size_t rarity)
{
    log::Info("Orb loot of rarity {}", rarity);
    // A rarity without a background throws here, so callers pass an index already held within the
    // list.
    _imageBackground->SetSprite(_spritesBackground.at(rarity));
    for (const Ref<Graphic>& graphic :
         Graphics{_collectableLootImage, _currencyLootImage, _lootImageBorder, _lootCountBackground, _lootCountText})
    {
        // A fade still running from the last loot would raise the alpha again after it is set to
        // 0.
        tween::Kill(*graphic);
        graphic->_color.a = 0;
    }
    _lootCountText->SetText(fmt::format("+{}", valueToDisplay));

    const auto* currency = dynamic_cast<const OrbCurrencyLoot*>(&loot);
    // Just one of the two pictures is active, so DisplayPortrait can fade both without asking
    // which kind of loot it has.
    _currencyLootImage->GetObject().SetActive(currency != nullptr);
    _collectableLootImage->GetObject().SetActive(currency == nullptr);
    if (currency)
        _currencyLootImage->SetSprite(currency->CurrencySprite);
    else
        _collectableLootImage->SetSprite(InventoryManager::Instance()->GetCollectableSprite(loot.ID));
}

Routine OrbLootPortrait::DisplayPortrait()
{
    Reveal({_collectableLootImage, _currencyLootImage, _lootImageBorder}, 0.3f);
    co_await Seconds(0.15);
    Reveal({_lootCountBackground, _lootCountText}, 0.2f);
}

void OrbLootPortrait::PunchScaleApparition(Object& target)
{
    tween::PunchScale(target, 0.2f, 0.2f);
}
} // namespace tov

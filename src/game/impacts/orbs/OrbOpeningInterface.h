#pragma once

#include "engine/animation/Tween.h"
#include "game/impacts/orbs/Orb.h"
#include "game/services/Singleton.h"

namespace tov
{
class Animator;
class Button;
class Image;
class Label;
class OrbCardFollowParticles;
class OrbLootManager;
class OrbLootPortrait;
class OrbManager;
class ParticleEmitter;

// The orb scene's screen: each tap on the orb throws out one loot, and the last leads to a panel with all of them.
class OrbOpeningInterface : public Singleton<OrbOpeningInterface>
{
public:
    // The card that flies for a loot of one rarity.
    struct Card
    {
        Ref<Object> object;
        Ref<OrbCardFollowParticles> trail;
        // Played when it lands. The lowest rarity has none.
        Ref<ParticleEmitter> particlesOnLootAppeared;
    };

    // Hides everything, ahead of the request.
    void Reset();
    // Readies the orb that the reply describes.
    void Initialize();

    // One rarity for each loot of the pool, from 1.
    std::vector<int> RarityIndex;

    Ref<OrbManager> _orbManager;
    Ref<OrbLootManager> _lootManager;
    Ref<Animator> _animator;
    Ref<ParticleEmitter> _burstStartExplosionParticles;
    Ref<Button> _orbButton;
    Ref<Object> _communeOrb;
    Ref<Object> _rareOrb;
    Ref<Object> _cardCountObject;
    Ref<Label> _orbCountText;
    // By rising rarity.
    std::vector<Card> _cards;

    Ref<Object> _lootHolder;
    Ref<Image> _currencySpriteImage;
    Ref<Image> _lootBackgroundImage;
    Ref<Label> _lootNameText;
    Ref<Label> _lootRarityText;
    Ref<OrbLootPortrait> _lootPortrait;

    Ref<Object> _winTitleObject;
    Ref<Object> _orbCommonEnding;
    Ref<Object> _orbRareEnding;
    Template _lootPortraitTemplate;
    Ref<Object> _lootPortraitHolder;
    Ref<Object> _endPanelHolder;

private:
    void OnCreate() override;
    void AppearsInterface();
    void UpdateOrbCountText(int amount);
    void ClickOnOrbListener();
    void UpdateLootDisplay(OrbLoot& loot);
    // The index in `_cards` for the loot at that place in the pool.
    std::size_t CardIndexOf(std::size_t place) const;

    Routine Reveal(std::size_t index, bool isItem);
    void MoveCardEffect(std::size_t index);
    void ResetCardEffectPosition();
    Routine JumpAway();
    Routine EndDisplay();

    Tween _cardMoveTween;
    // Where the orb and the cards rest, from their anchors.
    std::optional<Vec2> _orbStartPosition;
    Vec2 _cardStartPosition{0};
};
} // namespace tov

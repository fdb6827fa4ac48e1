/*
 * Plays the opening of an orb on screen. OnCreate ties it to the tap, to the manager's events and
 * to the loot manager's event. A tap lowers the count, selects the next loot, which fills the
 * texts through UpdateLootDisplay, and starts Reveal, which flies a card to the portrait and fades
 * the texts in. After the last loot Reveal goes on to JumpAway and EndDisplay, which lay out a
 * card for each loot. RarityIndex and the pool are read by the same place, and CardIndexOf turns a
 * rarity into an index.
 */
#include "game/impacts/orbs/OrbOpeningInterface.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/orbs/OrbLootManager.h"
#include "game/impacts/orbs/OrbLootPortrait.h"
#include "game/impacts/orbs/OrbManager.h"
#include "game/impacts/orbs/OrbWorldObject.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
void ScaleIn(Object& object, float seconds)
{
    // An older tween, such as the shrinking in JumpAway, would otherwise pull against this one.
    tween::Kill(object);
    tween::Scale(object.SetActive(true), 1, seconds).From(0);
}

void FadeIn(Graphic& graphic, float seconds)
{
    tween::Fade(graphic, 1, seconds);
    tween::PunchScale(graphic.GetObject(), 0.1f, 0.1f);
}
} // namespace

void OrbOpeningInterface::OnCreate()
{
    Singleton::OnCreate();
    _orbButton->Clicked.Add(*this, &OrbOpeningInterface::ClickOnOrbListener);
    _orbManager->OnInitDoneForOrb.Add(*this, &OrbOpeningInterface::AppearsInterface);
    _orbManager->OnOrbCountUpdate.Add(*this, &OrbOpeningInterface::UpdateOrbCountText);
    _lootManager->OnOrbLootSelectedUpdate.Add(*this, &OrbOpeningInterface::UpdateLootDisplay);
}

void OrbOpeningInterface::Reset()
{
    Rect& orb = _orbButton->GetRect();
    // The resting places are read once, before anything has moved. Later the orb may still be
    // where JumpAway sent it, and that would be taken for its start.
    if (!_orbStartPosition)
    {
        _orbStartPosition = orb.AnchoredPosition();
        _cardStartPosition = Rect::Of(*_cards.front().object).AnchoredPosition();
    }
    // The jump may still be running, and would carry the orb off again after it is put back.
    tween::Kill(orb.GetObject());
    orb.SetAnchoredPosition(*_orbStartPosition).GetObject().SetActive(false);
    for (const Ref<Object>& part :
         {_cardCountObject, _winTitleObject, _lootPortraitHolder, _lootHolder, _endPanelHolder})
        part->SetActive(false);
}

void OrbOpeningInterface::Initialize()
{
    Reset();
    const bool isRare = _orbManager->SelectedOrb.Rarity == Orb::Rare;
    _communeOrb->SetActive(!isRare);
    _rareOrb->SetActive(isRare);
    UpdateOrbCountText(_orbManager->LootCount());
    // Clears the end panel's cards of the orb before.
    _lootPortraitHolder->DestroyChildren();
    PlaySound("OrbAppears");
}

void OrbOpeningInterface::AppearsInterface()
{
    log::Info("Orb openening : AppearsInterface");
    ScaleIn(_orbButton->GetObject(), 0.5f);
    ScaleIn(*_cardCountObject, 0.7f);
    _burstStartExplosionParticles->Play();
    // With nothing to tap for, the way back must still show.
    if (!_orbManager->CanOpenOrb())
        Start(JumpAway());
}

void OrbOpeningInterface::UpdateOrbCountText(int amount)
{
    _orbCountText->SetText(std::to_string(amount));
}

std::size_t OrbOpeningInterface::CardIndexOf(std::size_t place) const
{
    // With three cards, rarity 2 gives index 1, rarity 0 is raised to 1 and gives 0, and rarity 5
    // is lowered to 3 and gives 2.
    return static_cast<std::size_t>(std::clamp(RarityIndex.at(place), 1, static_cast<int>(_cards.size())) - 1);
}

void OrbOpeningInterface::ClickOnOrbListener()
{
    if (!_orbManager->CanOpenOrb())
        return;
    // The count goes down first, so that Reveal, which asks CanOpenOrb at its end, knows whether
    // this was the last loot.
    _orbManager->OpenOrb();
    // Read before SelectLoot, which moves the index on.
    const std::size_t place = _lootManager->IndexLootList();
    _lootManager->SelectLoot();
    // A quick tap cuts short the reveal of the loot before, which would otherwise go on changing
    // the same texts.
    StopRoutines();
    const OrbLoot* loot = _orbManager->SelectedOrb.LootPool[place].get();
    Start(Reveal(CardIndexOf(place), dynamic_cast<const OrbCollectableLoot*>(loot) != nullptr));
    PlaySound("OrbOpen");
}

void OrbOpeningInterface::UpdateLootDisplay(OrbLoot& loot)
{
    _lootNameText->SetText(Translate(loot.NameTrId()));
    // Adds up what the end panel shows for this loot.
    loot.OpeningCollectedCount += loot.LootAmount;
    // The index still points at this loot, since SelectLoot moves it on only after its event.
    _lootPortrait->Initialize(loot, loot.LootAmount, CardIndexOf(_lootManager->IndexLootList()));

    const auto* item = dynamic_cast<const OrbCollectableLoot*>(&loot);
    _currencySpriteImage->GetObject().SetActive(item == nullptr);
    if (item)
    {
        _lootRarityText->SetText(Translate(item->Rarity));
        return;
    }
    _lootRarityText->SetText(Translate("p_orbe_loot_amount", Translate("p_orbe_loot_" + loot.ID), loot.LootAmount));
    // Casts to a reference, so a loot that is neither an item nor a currency throws here.
    _currencySpriteImage->SetSprite(dynamic_cast<const OrbCurrencyLoot&>(loot).CurrencySprite);
}

Routine OrbOpeningInterface::Reveal(std::size_t index, bool isItem)
{
    _lootHolder->SetActive(false);
    MoveCardEffect(index);
    // The card flies for 0.45 seconds, so the loot appears just before it lands.
    co_await Seconds(0.4);

    _lootHolder->SetActive(true);
    _lootNameText->_color.a = 0;
    _lootRarityText->_color.a = 0;
    _currencySpriteImage->_color.a = 0;
    tween::FillTo(*_lootBackgroundImage, 1, 0.3f).From(0);
    _lootPortrait->Start(_lootPortrait->DisplayPortrait());
    // Empty for the lowest card, which lands without a burst.
    if (const Ref<ParticleEmitter>& particles = _cards[index].particlesOnLootAppeared)
        particles->Play();
    co_await Seconds(0.4);

    FadeIn(*_lootNameText, 0.1f);
    co_await Seconds(0.15);
    FadeIn(*_lootRarityText, 0.2f);
    FadeIn(*_currencySpriteImage, 0.2f);
    if (isItem)
        co_await Seconds(0.2);

    // With loot left, the reveal rests here until the next tap. After the last one it waits a
    // little and leads to the end.
    if (_orbManager->CanOpenOrb())
        co_return;
    co_await Seconds(0.8);
    co_await JumpAway();
}

void OrbOpeningInterface::MoveCardEffect(std::size_t index)
{
    // Stopped before the cards are put back, or the old flight would drag its card away again.
    _cardMoveTween.Kill();
    ResetCardEffectPosition();
    _animator->Play("Card_Juice");
    const Card& card = _cards[index];
    card.object->SetActive(true);
    card.trail->GetObject().SetActive(true);
    card.trail->FollowCard(card.object);
    // The flight's target is read on the next line, so the portrait's layout must be up to date by
    // then.
    _lootPortrait->GetObject().Require<Rect>().LayOutNow();
    _cardMoveTween = tween::Move(*card.object, _lootPortrait->GetObject().Position(), 0.45f)
                         .OnComplete(*this, &OrbOpeningInterface::ResetCardEffectPosition);
}

void OrbOpeningInterface::ResetCardEffectPosition()
{
    // Hides and returns all cards and trails, whichever flew, so it needs no index and can be run
    // at any time. They share one start, behind the orb.
    for (const Card& card : _cards)
        for (Object* part : {card.object.Get(), &card.trail->GetObject()})
            Rect::Of(part->SetActive(false)).SetAnchoredPosition(_cardStartPosition);
}

Routine OrbOpeningInterface::JumpAway()
{
    // Runs only when CanOpenOrb is false. A tap then returns before it stops the routines, so it
    // cannot cut this off before the sound is ended below.
    const Ref<Audio_Manager> audio = Audio_Manager::Instance();
    _lootHolder->SetActive(false);
    _animator->Play("OrbJumping");
    audio->PlaySoundEffectFromLibrary("OrbAnim", true, 0.1f);
    // Leaves the picture time to crouch and stretch before the orb leaves the screen.
    co_await Seconds(0.3);

    tween::Kill(*_cardCountObject);
    tween::Scale(*_cardCountObject, 0, 0.5f);
    tween::MoveAnchored(_orbButton->GetObject(), Axis::Y, 2000, 0.7f);
    ResetCardEffectPosition();
    co_await Seconds(0.5);

    const bool isRare = _orbManager->SelectedOrb.Rarity == Orb::Rare;
    (isRare ? _orbCommonEnding : _orbRareEnding)->SetActive(false);
    ScaleIn(isRare ? *_orbRareEnding : *_orbCommonEnding, 0.5f);
    ScaleIn(*_winTitleObject, 0.1f);
    audio->StopPlayingLoopSoundEffect("OrbAnim", true);
    co_await EndDisplay();
}

Routine OrbOpeningInterface::EndDisplay()
{
    const auto& pool = _orbManager->SelectedOrb.LootPool;
    for (std::size_t place = 0; place < pool.size(); ++place)
    {
        // A loot that already has its card is passed over, so a second run adds none twice.
        if (pool[place]->AlreadyEndDisplay)
            continue;
        co_await Seconds(0.2);
        OrbLoot& loot = *pool[place];
        loot.AlreadyEndDisplay = true;
        auto& portrait = Instantiate<OrbLootPortrait>(_lootPortraitTemplate, *_lootPortraitHolder, loot.ID);
        portrait.Initialize(loot, loot.OpeningCollectedCount, CardIndexOf(place));
        portrait.Start(portrait.DisplayPortrait());
    }
    _lootPortraitHolder->SetActive(true);
    _endPanelHolder->SetActive(true);
    // Comes last, so that the button is judged by the tickets and orbs held now, with this orb's
    // price and gains counted.
    _orbManager->RefreshOpenNewOrbButton();
}
} // namespace tov

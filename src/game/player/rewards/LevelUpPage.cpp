/*
 * Presents a new level in two phases. Open fills the texts and restarts the opening animation,
 * which calls DisplayFirstIcons for the resources. From then on a tap runs NextIcon, which unlocks
 * and clears what is displayed and brings up the next feature or item; once both lists are used
 * up, a tap closes the page. The state between taps is the count of locked icons shown, the list
 * of icons on display and the locked icon still to be disposed of, and taps are refused while one
 * icon gives way to the next.
 */
#include "game/player/rewards/LevelUpPage.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/hud/ExperienceCounter.h"
#include "game/player/rewards/RewardIcons.h"
#include "game/services/Audio_Manager.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void LevelUpPage::Open(RewardContents contents)
{
    _contents = std::move(contents);
    _lockedIconsShown = 0;
    // With PlayerLevel() at 4 the page announces level 5.
    const int level = PlayerLevel() + 1;
    _levelTxt->SetText(std::to_string(level));
    _playerLevelReachedTxt->SetText(PlayerManager::Instance()->Name + "\n" + Translate(LEVEL_REACHED, level));
    AcceptTaps(false);
    ToggleTopPart(true);
    // A page that showed features switched its animator off at its end, where it stays unless sent back to the start.
    _animator->Play("Opening");
    GetObject().SetActive(true);
}

void LevelUpPage::OnDisable()
{
    // The list is emptied before its icons are destroyed, so a page disabled halfway starts its
    // next opening with none left over. The null test covers icons already gone.
    for (const Ref<Object>& icon : std::exchange(_currentlyDisplayedIcons, {}))
        if (icon)
            icon->SetActive(false).Destroy();
    _currentIconWaitingForDispose = nullptr;
}

void LevelUpPage::AcceptTaps(bool accept)
{
    _button->SetInteractable(accept);
    _tapHint->SetActive(accept);
}

void LevelUpPage::ToggleTopPart(bool active)
{
    _animator->SetEnabled(active);
    for (const Ref<Object>& part : _toMakeDisappearAfterResources)
        part->SetActive(active);
}

void LevelUpPage::DisplayFirstIcons()
{
    AcceptTaps(true);
    float delay = 0;
    for (const RewardIconData& data : _contents.resources)
    {
        auto& icon = Instantiate<ResourceIcon>(_resourceIconTemplate, *_iconContainer, EnumName(data.RewardType));
        icon.Init(data);
        // The delay grows before it is used: at the default 0.2 s the first icon waits 0.2 s and
        // the third 0.6 s.
        PopIn(icon.GetObject(), delay += _delayBtwIconScale);
    }
}

void LevelUpPage::PopIn(Object& icon, float delay)
{
    _currentlyDisplayedIcons.emplace_back(icon);
    tween::Scale(icon, 1, _iconScaleDuration)
        .From(0)
        .SetDelay(delay)
        .SetEase(_iconScaleEase)
        .OnStart([] { PlaySound("CoinsPopButton"); })
        .OnComplete(*this, [this, &icon] {
            tween::PunchScale(icon, {_iconPunchForce, _iconPunchForce, 0}, _iconPunchScaleDuration);
        });
}

void LevelUpPage::Btn_OnClick()
{
    DB::Log("ONCLICK_LEVELUP");
    // With two features and one item, three taps show them and the fourth closes the page.
    if (_lockedIconsShown < _contents.features.size() + _contents.propIds.size())
        Start(NextIcon());
    else
        CloseScreen();
}

Routine LevelUpPage::NextIcon()
{
    AcceptTaps(false);
    co_await WaitIconAnimEnd();
    co_await ClearDisplayedIcons();
    DisplayQueuedIcon();
    ToggleTopPart(false);
}

Routine LevelUpPage::WaitIconAnimEnd()
{
    if (!_currentIconWaitingForDispose)
        co_return;
    // The listener is added before Unlock, so the disposal cannot be missed. It holds its own copy
    // of the source, and the exchange clears the field, so that a later call finds nothing to wait
    // for.
    const TaskSource<> disposed;
    _currentIconWaitingForDispose->OnDisposed.Add(*this, [disposed] { disposed.Complete(); });
    std::exchange(_currentIconWaitingForDispose, nullptr)->Unlock();
    co_await disposed.GetTask();
}

Routine LevelUpPage::ClearDisplayedIcons()
{
    Tween shrinking;
    for (const Ref<Object>& icon : _currentlyDisplayedIcons)
    {
        // A tap may come while icons are still waiting out their delay; their pop-in is stopped so
        // that it does not compete with the shrinking.
        tween::Kill(*icon);
        shrinking = tween::Scale(*icon, 0, 0.3f);
    }
    // The icons shrink together over the same 0.3 s, so waiting for the last tween covers them
    // all.
    co_await shrinking;
    for (const Ref<Object>& icon : std::exchange(_currentlyDisplayedIcons, {}))
        icon->DestroyNow();
}

void LevelUpPage::DisplayQueuedIcon()
{
    AcceptTaps(true);
    const std::size_t index = _lockedIconsShown++;
    const std::size_t featureCount = _contents.features.size();
    // With two features, index 2 is the first item, propIds[0].
    LockedIcon& icon = index < featureCount ? CreateFeatureIcon(_contents.features[index])
                                            : CreatePropsIcon(_contents.propIds[index - featureCount]);
    _currentIconWaitingForDispose = icon;
    PopIn(icon.GetObject(), 0);
}

LockedIcon& LevelUpPage::CreateFeatureIcon(const FeatureIconData& feature)
{
    auto& icon = Instantiate<FeatureIcon>(_featureIconTemplate, *_nonResourceRewardContainer, "Feature");
    // A feature without an entry gets a null target from the map's operator[], and its icon then
    // stays where it stands.
    icon.Init(feature, _allFeatureDisposePositions[feature.FeatureType]);
    return icon;
}

LockedIcon& LevelUpPage::CreatePropsIcon(const std::string& id)
{
    auto& icon = Instantiate<PropsIcon>(_propsIconTemplate, *_nonResourceRewardContainer, "Item");
    const Ref<InventoryManager> catalogue = InventoryManager::Instance();
    // An empty or unknown id is logged, but the icon is returned all the same, so the taps still
    // go through it in turn.
    if (id.empty())
        log::Error("Props ID is either Null or Empty");
    else if (const CollectablePtr item = catalogue->Find(id))
        icon.Init(catalogue->GetCollectableSprite(id), item->NameTrId(),
                  Translate(item->IdTraductionCollectableType()));
    else
        log::Error("The level's reward {} is not in the catalogue", id);
    return icon;
}

void LevelUpPage::CloseScreen()
{
    if (std::exchange(_isClosing, true))
        return;
    if (const auto counter = CurrencyHolderCanvas::Instance()->GetCounter(GainType::XP).As<ExperienceCounter>())
        counter->RefreshGaugeAndLevel();
    // The last locked icon is still behind its padlock when the closing tap comes, so it is
    // unlocked and cleared before the base class closes the page.
    if (_currentIconWaitingForDispose)
        Start(CloseAfterLastIcon());
    else
        RewardScreen::CloseScreen();
}

Routine LevelUpPage::CloseAfterLastIcon()
{
    AcceptTaps(false);
    co_await WaitIconAnimEnd();
    co_await ClearDisplayedIcons();
    RewardScreen::CloseScreen();
}
} // namespace tov

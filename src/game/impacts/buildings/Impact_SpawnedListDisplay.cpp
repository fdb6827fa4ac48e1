/*
 * Keeps the card on one uncompleted building. Changes of seeds, buildings or language lead to
 * NextCollectable(0), which reads the list afresh, selects by the kept index and redraws; arrows
 * and swipes do the same with an offset. The redraw also works out the manager's
 * IsLevelingUpAllowed, on which the give button depends. Stepping and redrawing do nothing until
 * Initialize has set _isInitialized, and stepping also stops while the panel is locked.
 */
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/buildings/Impact_InstantiateImpactObjectPopup.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/buildings/NoMoreSeedPopup.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
Impacts_Manager& Manager()
{
    return *Impacts_Manager::Instance();
}

BuildMode_CameraMover& CameraMover()
{
    return *BuildMode_Manager::Instance()->CameraMover();
}

int IndexIn(const std::vector<Ref<Impact>>& list, Impact& impact)
{
    const auto place = std::ranges::find(list, Ref(impact));
    return place != list.end() ? static_cast<int>(place - list.begin()) : -1;
}

// Records whose key the inventory does not know are passed over, and one match with a RemainCount
// of 1 is enough.
bool HasBuildingToPlace()
{
    return std::ranges::any_of(PlayerManager::Instance()->PlayerCollectablesDictionnary, [](const auto& record) {
        const CollectablePtr item = AppManager::Instance()->_inventoryManager->Find(record.first);
        return item && text::Contains(item->CollectableType, "Impact") && record.second->RemainCount > 0;
    });
}
} // namespace

void Impact_SpawnedListDisplay::OnCreate()
{
    Singleton::OnCreate();
    tween::Scale(*_noMoreSeedsButtons.front(), 1.4f, 0.66f).Forever(Loop::BackAndForth);
}

Task<> Impact_SpawnedListDisplay::Initialize()
{
    const auto selectAnew = [this] { NextCollectable(0); };
    // Added apart from selectAnew, which does nothing while the panel is locked: a gift changes
    // the seeds during that lock, and the card still has to follow.
    PlayerManager::OnSeedsChanged.Add(*this, &Impact_SpawnedListDisplay::UpdateCollectableDisplay);
    PlayerManager::OnSeedsChanged.Add(*this, selectAnew);
    Manager().OnImpactListUpdated.Add(*this, selectAnew);
    Manager().OnImpactLevelUp.Add(*this, selectAnew);
    Manager().OnImpactRequestOrb.Add(*this, selectAnew);
    Manager().OnFullLevelImpactCountUpdated.Add(*this, selectAnew);
    BuildMode_Interactions::Instance()->OnDoubleClicOnTile.Add(*this, &Impact_SpawnedListDisplay::DisplayByImpact);
    _leftButton->Clicked.Add(*this, [this] { NextCollectable(-1); });
    _rightButton->Clicked.Add(*this, [this] { NextCollectable(1); });
    _give.button->Clicked.Add(Manager(), &Impacts_Manager::HandlerImpactButtonInteraction);
    _impactRenderButton->Clicked.Add(*this, [this] { CameraMover().MoveToImpact(*CurrentImpact); });
    ImpactPopUpButton->Clicked.Add(*this, [this] { _instantiateImpactObjectPopup->Initialize(); });

    // Has to come before NextCollectable, which would otherwise return without selecting.
    _isInitialized = true;
    NextCollectable(0);
    SetCurrentImpactCanvasStatus(true);
    co_return;
}

void Impact_SpawnedListDisplay::OnEnable()
{
    ListenWhileEnabled(App_Broadcast::OnLanguageUpdate, [this] { NextCollectable(0); });
    UpdateCollectableDisplay();
}

void Impact_SpawnedListDisplay::OnUpdate()
{
    _noMoreSeedsTutoButton->SetActive(_noMoreSeedsButtons.front()->IsActive());
}

// Wraps at both ends: with three buildings, 1 from index 2 gives 3, which is past the last and
// becomes 0, and -1 from 0 becomes 2. The same test mends an index left from a longer list: when
// the building at index 2 leaves, the last index is 1 and the card returns to 0. An empty list
// selects null.
void Impact_SpawnedListDisplay::NextCollectable(int offset)
{
    if (!_isInitialized || Manager().IsImpactUILocked())
        return;
    const std::vector<Ref<Impact>> list = Manager().UncompletedImpacts();
    const int index = _currentImpactListIndex + offset;
    const int last = static_cast<int>(list.size()) - 1;
    _currentImpactListIndex = index < 0 ? last : index > last ? 0 : index;
    Select(list.empty() ? nullptr : list[_currentImpactListIndex].Get());
    UpdateCollectableDisplay();
}

// The old building is deselected first, so choosing the same one again leaves it selected. Null
// clears the selection and raises no event.
void Impact_SpawnedListDisplay::Select(Impact* impact)
{
    if (CurrentImpact)
        CurrentImpact->DeselectImpactInBuildOff();
    CurrentImpact = impact;
    if (!impact)
        return;
    impact->SelectImpactInBuildOff();
    Manager().OnSelectedImpactChanged.Raise(impact->ImpactType);
}

void Impact_SpawnedListDisplay::DisplayByImpact(Impact& impact)
{
    if (Manager().IsBusy())
        return;
    CameraMover().MoveToImpact(impact);
    // NextCollectable reads this same list, so a building found here is the one it then selects.
    const int index = IndexIn(Manager().UncompletedImpacts(), impact);
    if (index < 0)
        Manager().OnSelectedImpactChanged.Raise(impact.ImpactType);
    _currentImpactListIndex = index >= 0 ? index : IndexIn(Manager().Impacts(), impact);
    NextCollectable(0);
}

// Redraws without changing the selection. If buildings are listed but the selected one is null or
// has no tile, the card keeps its last contents.
void Impact_SpawnedListDisplay::UpdateCollectableDisplay()
{
    if (!_isInitialized)
        return;
    const int listSize = static_cast<int>(Manager().UncompletedImpacts().size());
    _impactListContainer->SetActive(listSize > 0);
    _impactListEmptyContainer->SetActive(listSize == 0);
    if (listSize == 0)
        ShowEmptyState();
    else if (CurrentImpact && CurrentImpact->DynTile)
        ShowBuilding(listSize);
}

// The first choice that applies wins: one building to place and three orbs give OpenInventory, no
// building and three orbs give OpenOrb, neither gives AccomplishMissions, which shows the orb
// greyed.
void Impact_SpawnedListDisplay::ShowEmptyState()
{
    using enum NoImpactPopup;
    const NoImpactPopup choice = HasBuildingToPlace()                            ? OpenInventory
                                 : OrbsPopupManager::Instance()->OrbsCount() > 0 ? OpenOrb
                                                                                 : AccomplishMissions;
    _uiNoImpact->SetPopupSelected(choice);
    kit::ButtonLook::Of(*_impactEmptyButton).SetTone(choice == OpenInventory ? kit::Tone::Blue : kit::Tone::Green);
    _impactEmptyButtonIcon->SetSprite(kit::SpriteNamed(choice == OpenInventory ? "ui/hammer" : "ui/orb_common"))._grey =
        choice == AccomplishMissions;
}

void Impact_SpawnedListDisplay::ShowBuilding(int listSize)
{
    const Impact& impact = *CurrentImpact;
    const bool isLevelingUp = Manager().IsLevelingUp();
    // The list may have shrunk since the index was set: 3 in a list of three becomes 2. The caller
    // has ruled out an empty list, which std::clamp could not take.
    _currentImpactListIndex = std::clamp(_currentImpactListIndex, 0, listSize - 1);
    _leftButton->SetInteractable(!isLevelingUp && _currentImpactListIndex > 0);
    _rightButton->SetInteractable(!isLevelingUp && _currentImpactListIndex < listSize - 1);

    SetTranslatedText(*_collectableName, impact.Item().NameTrId());
    _collectableLevel->SetText(LevelText(impact));
    // The cast avoids an integer division: level 2 of 5 fills 0.4 of the gauge.
    _levelGauge->_fillAmount = static_cast<float>(impact.CurrentLevel) / impact.LevelCount();
    _impactRender->SetSprite(PictureOf(impact));
    _give.Show(impact);
    Manager().RefreshLayouts(impact);

    const bool isLast = impact.IsAtLastLevel();
    // A last level or a waiting orb takes no seeds, so few seeds do not hold it back. Otherwise a
    // cost of 50 is short with 49 seeds and met with 50.
    const bool isShort = !isLast && !impact.CanBeLevelUp && PlayerManager::Instance()->Seeds() < impact.Cost();
    for (const Ref<Object>& button : _noMoreSeedsButtons)
        button->SetActive(isShort && !Manager().IsBusy());
    // The give button's handler goes by this flag, so a change of seeds or level reaches it
    // through a redraw.
    Manager().IsLevelingUpAllowed = !isLevelingUp && !isShort;
    _levelUpParticleSystem->SetActive(isLast);
    _giveAnimator->Play(isLast ? "anim_button_give_seed_levelMax" : "anim_button_give_seed_base");
    _giveAnimator->_speed = Manager().IsBusy() || isShort ? 0 : 1;
}

void Impact_SpawnedListDisplay::SetCurrentImpactCanvasStatus(bool enabled)
{
    _currentImpactCanvas->_opacity = enabled ? 1 : 0.7f;
    _currentImpactCanvas->_interactable = _currentImpactCanvas->_blocksRays = enabled;
}

void Impact_SpawnedListDisplay::OnPointerDown(const PointerEvent& pointer)
{
    if (!Manager().IsImpactUILocked())
        _fingerDown = pointer.position;
}

void Impact_SpawnedListDisplay::OnPointerUp(const PointerEvent& pointer)
{
    if (!Manager().IsImpactUILocked())
        _fingerUp = pointer.position;
    Swipe();
}

// Down at x 300 and up at 120 is a move to the left and shows the next building. A difference of
// any size counts; with none the card stays, but the broadcast still goes out.
void Impact_SpawnedListDisplay::Swipe()
{
    if (Manager().IsImpactUILocked())
        return;
    if (_fingerDown.x != _fingerUp.x)
        NextCollectable(_fingerDown.x > _fingerUp.x ? 1 : -1);
    App_Broadcast::Broadcast(BroadcastType::onSwipedDone);
}

void Impact_SpawnedListDisplay::FocusOrb()
{
    if (const auto carrier = App_IdentifiedObject::GetById("ge_age_Porteur_Orbe"))
        CameraMover().CenterDynTile(*Ref(carrier->GetObject().GetInParents<DynTile_Manager>()), 1);
}
} // namespace tov

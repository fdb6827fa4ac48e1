/*
 * Fills the build panel with tabs and cards and slides it in and out. Opening rebuilds the tabs
 * and selects the first biotope, which in turn sets the "Possessed" filter. Each choice of a
 * filter stops the running list build and starts a new one as a routine spread over several
 * frames. That routine reads _currentBiotope and _filter, so both are set before it starts. Cards
 * send their clicks back to ClicOnCollectable, which hands them to the interactions and raises the
 * selection event.
 */
#include "game/island/build/inventory/BuildMode_Inventory.h"

#include "engine/animation/Tweens.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/inventory/BuildMode_Inventory_Collectable_Item.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
constexpr float ScreenShare = 0.8f;
constexpr const char* AllFilter = "All";
constexpr const char* PossessedFilter = "Possessed";

// Takes its own copy, so the catalogue's order stays as it is. Entries equal in both level and
// name keep that order.
template <class Pointer>
std::vector<Pointer> ByLevelThenName(std::vector<Pointer> list)
{
    std::ranges::stable_sort(list, {}, [](const Pointer& entry) { return std::tie(entry->UnlockLevel, entry->Name); });
    return list;
}

// Yields whether it is locked.
bool ShowLock(const Object& card, int unlockLevel)
{
    Object& lock = *card.FindBelow("LockContainer");
    lock.FindBelow("Level")->Require<Label>().SetText(fmt::format("{} {}", Translate("p_inventaire_06"), unlockLevel));
    // The level itself already unlocks: an entry of level 5 is locked for a player of level 4 and
    // open at 5.
    return lock.SetActive(PlayerLevel() < unlockLevel).IsActive();
}

bool PassesFilter(const Collectable& item, const std::string& filter)
{
    if (filter.empty() || filter == AllFilter)
        return true;
    // From here on an item must be in stock, whatever the filter. Without a record it counts as
    // not owned.
    const PlayerCollectablePtr record = PlayerManager::Instance()->FindCollectable(item.ID);
    if (!record || record->RemainCount == 0)
        return false;
    // The family is the text before the first underscore: "Impact_pets" gives "Impact". A type
    // without an underscore is taken whole, since find then yields npos.
    const std::string family = item.CollectableType.substr(0, item.CollectableType.find('_'));
    return filter == PossessedFilter || family == filter || (filter == "Dealer" && family == "VolunteersCenter");
}

// A tutorial that starts over must find its item in stock again.
void TakeBackTutorialItem()
{
    const Ref<BuildMode_TileSpawner> spawner = BuildMode_Manager::Instance()->TileSpawner();
    const Ref<DynTile_Manager> tile = spawner->GetFirstTileWithId(BuildMode_Inventory::TutorialItemId);
    if (!tile)
        return;
    spawner->Annulation();
    // RemoveTile takes no argument, so the tile is handed over through CurrentTile just before the
    // call.
    spawner->CurrentTile = tile;
    spawner->RemoveTile();
}
} // namespace

// Needs the references and filters that BuildInventoryScreen fills in. A filter added after this
// would get no click handler.
Task<> BuildMode_Inventory::Initialize()
{
    FitToScreen();
    _root->SetActive(false);
    for (const Filter& filter : _filters)
        filter.FilterBtn->Clicked.Add(*this, [this, id = filter.Id] { HandleClicOnFilter(id); });
    DB::Init("build INVENTORY DONE");
    co_return;
}

void BuildMode_Inventory::FitToScreen()
{
    Rect& panel = *_animatedCatalogueRectTransform;
    // The scale turns screen pixels into canvas units. With a height of 2000 pixels and a scale of
    // 2, the panel is 0.8 * 2000 / 2 = 800 units high and waits at y = -800, just below the edge.
    _animatedHeight = ScreenShare * Screen::Height() / panel.GetCanvas()->ScaleFactor();
    panel.Dock(Edge::Bottom, _animatedHeight).SetAnchoredPosition({0, -_animatedHeight});
}

Tween BuildMode_Inventory::SlideTo(float y, Ease ease)
{
    // A closing slide that ran on after a new opening would hide the panel at its end.
    _tween.Kill();
    _tween = tween::MoveAnchored(_animatedCatalogueRectTransform->GetObject(), Vec2(0, y), 0.33f).SetEase(ease);
    return _tween;
}

// The refit puts the panel back below the edge, so it happens only when _isOpen was false. Opened
// again during its closing slide, the panel turns round from where it stands.
void BuildMode_Inventory::OpenInventory()
{
    if (Tutorial_Manager::IsFlowRunning())
        TakeBackTutorialItem();
    DB::Log("OPENINVENTORY");
    _root->SetActive(true);
    // The window may have been resized.
    if (!std::exchange(_isOpen, true))
        FitToScreen();
    PopulateBiotopeButtons();
    // The tabs must exist by now, because the click lights the chosen one. With no biotope at all,
    // no list is built.
    if (const auto biotopes = ByLevelThenName(InventoryManager::Instance()->BiotopeList()); !biotopes.empty())
        ClicOnBiotopeNavButton(biotopes.front()->Name);
    SlideTo(0, Ease::OutSine).OnComplete([] { DB::Log("FIX 4"); });
    PlaySound("InventoryWoosh");
    LogAnalytics("UIPageInventoryOpened");
}

void BuildMode_Inventory::OpenInventoryWithImpactFilter()
{
    // Opening selects "Possessed" and starts a list for it, which the next call stops and
    // replaces. In the other order the impact filter would be lost.
    OpenInventory();
    HandleClicOnFilter("Impact");
}

void BuildMode_Inventory::CloseInventory()
{
    if (!_isOpen)
        return;
    // _isOpen stays true until the slide ends, so a second call in the meantime just starts the
    // slide anew from the present position.
    SlideTo(-_animatedHeight, Ease::InSine).OnComplete(*this, [this] {
        _root->SetActive(false);
        _isOpen = false;
    });
}

void BuildMode_Inventory::PopulateBiotopeButtons()
{
    // The buttons and the map that refers to them go together, so that no entry outlives its tab.
    _biotopeButtonParent->DestroyChildren();
    _biotopeButtons.clear();
    for (const BiotopePtr& biotope : ByLevelThenName(InventoryManager::Instance()->BiotopeList()))
    {
        const Object& card = Instantiate(_biotopeButtonTemplate, *_biotopeButtonParent, biotope->ID);
        Button& tab = *card.GetInChildren<Button>();
        SetTranslatedText(*kit::TabLook::Of(tab)._caption, biotope->NameTrId());
        const bool isLocked = ShowLock(card, biotope->UnlockLevel);
        tab.SetInteractable(!isLocked);
        Group::Of(tab.GetObject())._opacity = isLocked ? 0.5f : 1;
        tab.Clicked.Add(*this, [this, name = biotope->Name] { ClicOnBiotopeNavButton(name); });
        _biotopeButtons[biotope->Name] = tab;
    }
}

// Changing the biotope drops the chosen filter and goes back to "Possessed". The loading text
// shown here is hidden by PopulatePacks when the list is complete.
void BuildMode_Inventory::ClicOnBiotopeNavButton(const std::string& biotopeName)
{
    _currentBiotope = biotopeName;
    for (const auto& [name, tab] : _biotopeButtons)
        kit::TabLook::Of(*tab).SetChosen(name == biotopeName);
    _loadingTextGO->SetActive(true);
    HandleClicOnFilter(PossessedFilter);
}

void BuildMode_Inventory::HandleClicOnFilter(const std::string& filter)
{
    _filter = filter;
    DB::Log(filter);
    ShowFilterButtons();
    // Two builds at once would both add cards to the same content.
    _listBuild.Stop();
    _listBuild = Start(PopulatePacks());
}

// "Possessed" and "All" are one switch: the button that shows, lit, is the one that leads to the other view.
void BuildMode_Inventory::ShowFilterButtons()
{
    const auto isView = [](const std::string& id) { return id == AllFilter || id == PossessedFilter; };
    for (const auto& [button, id] : _filters)
    {
        // With "All" chosen, the "All" button hides and "Possessed" shows lit. With "Impact"
        // chosen neither is a switch, so the one that was on screen stays there unlit.
        const bool isSwitch = isView(_filter) && isView(id);
        if (isSwitch)
            button->GetObject().SetActive(id != _filter);
        kit::TabLook::Of(*button).SetChosen(isSwitch ? id != _filter : id == _filter);
    }
}

// One package a frame, out of sight until all are there.
Routine BuildMode_Inventory::PopulatePacks()
{
    // Read once, so that the whole list follows one mode although it is built over several frames.
    const bool isInTutorial = Tutorial_Manager::IsFlowRunning();
    const std::string leadingName = isInTutorial ? "La place du village" : "Tuiles de base";
    _packageCardCanvasGroup->_opacity = 0;
    _emptyMessage->SetActive(false);
    _mapScroll->Content().DestroyChildren();

    std::vector<PackagePtr> packages;
    std::vector<PackagePtr> others;
    // The leading package goes straight to the front and the others wait to be sorted. In the
    // tutorial the others are dropped, and a package without a biotope is never listed.
    for (const PackagePtr& package : InventoryManager::Instance()->PackageList())
        if (package->BiotopeID && package->BiotopeID->Name == _currentBiotope)
            (package->Name == leadingName ? packages : others).push_back(package);
    if (!isInTutorial)
        std::ranges::copy(ByLevelThenName(others), std::back_inserter(packages));

    for (const PackagePtr& package : packages)
    {
        // A package with nothing to show gets no card and costs no frame.
        const std::vector<CollectablePtr> items = ItemsOf(*package);
        if (items.empty())
            continue;
        Object& shelf = AddPackageCard(*package, package->Name != leadingName);
        for (const CollectablePtr& item : items)
            if (!isInTutorial || item->ID == TutorialItemId)
                AddItemCard(shelf, item);
        // A new choice of filter can stop the routine between two packages. The next build starts
        // by clearing the cards left behind.
        co_await NextFrame();
    }

    co_await EndOfFrame();
    _mapScroll->StopMoving();
    _mapScroll->ScrollToTop();
    _packageCardCanvasGroup->_opacity = 1;
    _loadingTextGO->SetActive(false);
    // No card means that no package of this biotope had an item that passes the filter.
    _emptyMessage->SetActive(_mapScroll->Content().ChildCount() == 0);
    // The delay is slightly longer than the panel's slide of 0.33 seconds, so even a list finished
    // early is announced after the opening slide.
    After(0.35f, [] { App_Broadcast::Broadcast(BroadcastType::onInventoryLoaded); });
}

std::vector<CollectablePtr> BuildMode_Inventory::ItemsOf(const InventoryPackage& package) const
{
    return InventoryManager::Instance()->FindAllWithFilter([&](const Collectable& item) {
        return item.Package && item.Package->ID == package.ID && PassesFilter(item, _filter);
    });
}

// Yields the place for its items.
Object& BuildMode_Inventory::AddPackageCard(const InventoryPackage& package, bool mayBeLocked)
{
    const Object& card = Instantiate(_packageCardTemplate, _mapScroll->Content(), package.ID);
    SetTranslatedText(card.Find("TitleContainer/Title")->Require<Label>(), package.NameTrId());
    // Level 0 keeps the lock hidden for any player level from 0 up, which is how the leading
    // package stays open.
    ShowLock(card, mayBeLocked ? package.UnlockLevel : 0);
    return *card.Find("ContentContainer");
}

void BuildMode_Inventory::AddItemCard(Object& parent, const CollectablePtr& item)
{
    PlayerCollectablePtr record = PlayerManager::Instance()->FindCollectable(item->ID);
    // An item the player never had has no record, so the card gets an empty one with no copies
    // left. This happens only where the filter lets everything through, as PassesFilter otherwise
    // demands a record.
    if (!record)
        record = std::make_shared<PlayerCollectable>(item->ID, 0, 0, 0, 0);
    Instantiate<BuildMode_Inventory_Collectable_Item>(_collectableCardTemplate, parent, item->ID).Populate(record);
}

void BuildMode_Inventory::ClicOnCollectable(const std::string& collectableId, std::optional<Vec3> spawnPosition)
{
    App_Broadcast::Broadcast(BroadcastType::onCollectableClicked);
    BuildMode_Manager::Instance()->Interactions()->HandleClicOnCollectable(collectableId, spawnPosition);
    // Listeners hear of the choice after the interactions have handled it.
    OnCollectableSelected.Raise(collectableId);
    PlaySound("PlaceObject");
}

void BuildMode_Inventory::SnapTo(const Rect& target)
{
    Rect& content = _mapScroll->ContentRect();
    const Vec2 from = content.AnchoredPosition();
    // FocusOn moves the content at once, so reading the position before and after it gives both
    // ends of the slide. The tween then sets out again from the old position. Scrolling is off
    // meanwhile, so that the player's finger and the tween do not both move the content.
    _mapScroll->FocusOn(target);
    const Vec2 to = content.AnchoredPosition();
    _mapScroll->SetEnabled(false);
    tween::MoveAnchored(content.GetObject(), to, 1).From(from).SetEase(Ease::Linear).OnComplete(*this, [this] {
        _mapScroll->SetEnabled(true);
    });
}
} // namespace tov

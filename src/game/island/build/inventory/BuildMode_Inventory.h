#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/player/catalogue/Collectable.h"

namespace tov
{
class Button;
class Group;
class Rect;
class ScrollView;

// The panel from which the player picks an item to place: a tab for each biotope, a card for each of its packages.
class BuildMode_Inventory : public Component
{
public:
    // The one item that the tutorial offers.
    static constexpr const char* TutorialItemId = "ge_age_Un_Lampadaire1";

    // The ids are "Impact", "Dealer", "All" and "Possessed".
    struct Filter
    {
        Ref<Button> FilterBtn;
        std::string Id;
    };

    Task<> Initialize();
    // On the first biotope, with what the player has in stock.
    void OpenInventory();
    void OpenInventoryWithImpactFilter();
    void CloseInventory();
    // Until the end of the closing slide.
    bool IsOpen() const { return _isOpen; }

    void ClicOnBiotopeNavButton(const std::string& biotopeName);
    void HandleClicOnFilter(const std::string& filter);
    void ClicOnCollectable(const std::string& collectableId, std::optional<Vec3> spawnPosition = {});
    // Scrolls a card to the middle, in one second.
    void SnapTo(const Rect& target);

    // With the item's id.
    static inline Event<const std::string&> OnCollectableSelected;

    std::vector<Filter> _filters;
    Ref<Object> _root;
    // The panel that slides.
    Ref<Rect> _animatedCatalogueRectTransform;
    Ref<Object> _biotopeButtonParent;
    Template _biotopeButtonTemplate;
    Template _packageCardTemplate;
    Template _collectableCardTemplate;
    // Its content holds the package cards.
    Ref<ScrollView> _mapScroll;
    Ref<Group> _packageCardCanvasGroup;
    Ref<Object> _loadingTextGO;
    Ref<Object> _emptyMessage;

private:
    void FitToScreen();
    Tween SlideTo(float y, Ease ease);
    void PopulateBiotopeButtons();
    void ShowFilterButtons();
    Routine PopulatePacks();
    std::vector<CollectablePtr> ItemsOf(const InventoryPackage& package) const;
    Object& AddPackageCard(const InventoryPackage& package, bool mayBeLocked);
    void AddItemCard(Object& parent, const CollectablePtr& item);

    bool _isOpen = false;
    float _animatedHeight = 0;
    std::string _filter;
    std::string _currentBiotope;
    // By the biotope's name.
    std::map<std::string, Ref<Button>> _biotopeButtons;
    Tween _tween;
    RoutineHandle _listBuild;
};

class BuildMode_Interactions;
void BuildInventoryScreen(Object& parent, BuildMode_Inventory& inventory, BuildMode_Interactions& interactions);
} // namespace tov

/*
 * Fills one inventory card from the player's record of an item, with its look chosen by the item's
 * type. Cards of rarity "3" also show a foil, whose pattern OnUpdate moves by a phase that wraps
 * at 1.
 */
#include "game/island/build/inventory/BuildMode_Inventory_Collectable_Item.h"

#include "core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/kit/Kit.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
// Meant for a fresh card: a second call would add another click handler and enlarge a ground
// item's count by half once more.
void BuildMode_Inventory_Collectable_Item::Populate(PlayerCollectablePtr record)
{
    _playerCollectableRef = record;
    const Collectable& item = *record->CollectableRef;
    _count->SetText(std::to_string(record->RemainCount));
    if (IsGroundItem(item))
        _count->SetText("∞").SetFontSize(_count->Format().size * 1.5f);
    _visuel->SetSprite(InventoryManager::Instance()->GetCollectableSprite(item.ID));
    SetTranslatedText(*_title, item.NameTrId());

    // The handler keeps its own copy of the id and so does not depend on the record.
    _button->Clicked.Add(*this, [id = item.ID] { BuildMode_Manager::Instance()->Inventory()->ClicOnCollectable(id); });
    _button->SetInteractable(record->RemainCount > 0);
    _blackOverlay->SetActive(record->RemainCount <= 0);
    _foil->SetActive(item.Rarity && item.Rarity->ID == "3");
    ShowType(item);
    if (item.ID == BuildMode_Inventory::TutorialItemId && Tutorial_Manager::IsFlowRunning())
        GetObject().Add<App_IdentifiedObject>("inventory_tuto_card");
}

void BuildMode_Inventory_Collectable_Item::ShowType(const Collectable& item)
{
    if (!item.Type)
    {
        log::Error("Error : {}", item.ID);
        return;
    }
    // An unlisted type takes the look of the last entry, so ItemTypes must not be empty here.
    const auto found = std::ranges::find(ItemTypes, item.Type->ID, &ItemType::TypeItem);
    const ItemType& look = found != ItemTypes.end() ? *found : ItemTypes.back();
    _border->_color = look.TypeColor;
    _colorType->_color = look.TypeColor;
    _typeIcon->SetActive(!look.TypeSprite.empty());
    if (!look.TypeSprite.empty())
        _iconeType->SetSprite(kit::SpriteNamed(look.TypeSprite));
}

void BuildMode_Inventory_Collectable_Item::RequestAutoScroll()
{
    BuildMode_Manager::Instance()->Inventory()->SnapTo(Rect::Of(GetObject()));
}

void BuildMode_Inventory_Collectable_Item::OnEnable()
{
    // A random start keeps neighbouring cards from shimmering in step.
    _foilPhase = random::Unit();
}

void BuildMode_Inventory_Collectable_Item::OnUpdate()
{
    if (!_foil->IsActive())
        return;
    // At a speed of 0.1 one pattern passes in ten seconds. At phase 0.25 the image spans -0.25 to
    // 1.75 and still covers the window from 0 to 1. As the pattern repeats after one window's
    // width, the jump from 1 back to 0 does not show.
    _foilPhase = Wrap(_foilPhase + _speedFoil * Time::Delta(), 1.f);
    _foilImage->Cover({-_foilPhase, 0}, {2 - _foilPhase, 1});
}
} // namespace tov

/*
 * Describes one collectable on a sliding panel and turns the tool buttons into calls on the
 * spawner's current tile. Opening looks up the catalogue item and the player's record of it, fills
 * the widgets and starts the slide; from then on OnUpdate keeps the add and delete buttons in step
 * with the tile and the copies left. The tile is not stored here but fetched from the spawner for
 * each action, and there may be none. The player's record may be null too, which counts as zero
 * cards and copies.
 */
#include "game/island/build/toolbar/BuildMode_ToolBar.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
BuildMode_TileSpawner& Spawner()
{
    return *BuildMode_Manager::Instance()->TileSpawner();
}

void LogAction(const char* action)
{
    LogAnalytics("ObjectBuildMode", {{AnalyticsParameters::Action, action}});
}

void ShowPrice(Object& container, Label& label, int price)
{
    // A price of 0 hides its container, so an item sold for one currency shows one amount.
    container.SetActive(price > 0);
    label.SetText(std::to_string(price));
}
} // namespace

void BuildMode_ToolBar::OnCreate()
{
    // Fading leaves the object active and _isOpen untouched. DynTile_Selector::RestoreToolBar
    // relies on this opacity to tell whether a drag has left the bar invisible.
    DynTile_Drag::OnDraggingStarts.Add(*this, [this] { _canvasGroup->_opacity = 0; });
    DynTile_Drag::OnDraggingEnds.Add(*this, [this] { _canvasGroup->_opacity = 1; });
    _rotateButton->Clicked.Add(*this, &BuildMode_ToolBar::HandleRotateRequest);
    _elevationUpButton->Clicked.Add(*this, [this] { HandleHeightButtonRequest(1); });
    _elevationDownButton->Clicked.Add(*this, [this] { HandleHeightButtonRequest(-1); });
    _deleteButton->Clicked.Add(*this, &BuildMode_ToolBar::HandleDeleteValidationRequest);
    _addButton->Clicked.Add(*this, &BuildMode_ToolBar::HandleAddRequest);
    _deleteValidationButton->Clicked.Add(*this, &BuildMode_ToolBar::HandleDeleteRequest);
    _deleteAnnulationButton->Clicked.Add(*this, &BuildMode_ToolBar::HandleDeleteAnnulation);
}

void BuildMode_ToolBar::OnUpdate()
{
    if (!_isOpen)
        return;
    const Ref<DynTile_Manager> tile = Spawner().CurrentTile;
    const bool hasCopy = _currentPlayerCollectable && _currentPlayerCollectable->RemainCount > 0;
    _deleteButton->SetInteractable(bool(tile));
    // With no current tile the second condition passes, so a copy can still be added after a
    // deletion.
    _addButton->SetInteractable(hasCopy && !(tile && tile->Replacer()->Occupied));
}

Tween BuildMode_ToolBar::SlideTo(Vec2 position)
{
    // A closing slide hides the panel when it completes. If it were left running, it would hide a
    // panel that has just been opened again.
    _tween.Kill();
    _tween = tween::MoveAnchored(*_animatedCollectableRectTransform, position, 0.33f).SetEase(Ease::OutSine);
    return _tween;
}

void BuildMode_ToolBar::OpenToolBarAnimation(const std::string& collectableId)
{
    // Looked up before anything changes, so an unknown id leaves the panel as it was.
    const CollectablePtr item = InventoryManager::Instance()->Find(collectableId);
    if (!item)
    {
        log::Error("The tool bar cannot show {}, which is missing from the catalogue", collectableId);
        return;
    }
    _currentCollectable = item;
    _currentPlayerCollectable = PlayerManager::Instance()->FindCollectable(collectableId);
    _isOpen = true;
    _animatedCollectableRectTransform->Parent()->SetActive(true);
    PopulateCollectable();
    SlideTo(OpenPosition);
    _openInventoryEditModeButton->GetObject().SetActive(false);
    SetTranslatedText(*_cancelButtonText, TR_CANCEL_BUTTON_TEXT);
}

void BuildMode_ToolBar::CloseToolBarAnimation()
{
    if (!_isOpen)
        return;
    // Withdraws an open deletion question, which would otherwise outlive the panel.
    HandleDeleteAnnulation();
    // _isOpen stays true until the slide ends, so OnUpdate keeps working meanwhile, and a second
    // close just restarts the slide.
    SlideTo({0, 0}).OnComplete(*this, [this] {
        _animatedCollectableRectTransform->Parent()->SetActive(false);
        _isOpen = false;
    });
}

void BuildMode_ToolBar::PopulateCollectable()
{
    const Collectable& item = *_currentCollectable;
    const int cards = _currentPlayerCollectable ? _currentPlayerCollectable->CollectedCount : 0;
    _cardCount->SetText(fmt::format("{}/{}", cards, item.CardCountToBuy));
    // 3 cards of 10 fill 0.3 of the bar, and 12 of 10 are clamped to 1. The divisor is at least 1,
    // because CardCountToBuy may be 0.
    _cardSlider->_fillAmount = cards > 0 ? Clamp01(float(cards) / std::max(item.CardCountToBuy, 1)) : 0;
    // An item that needs no cards has no progress to show.
    _cardSlider->GetObject().Parent()->Parent()->SetActive(item.CardCountToBuy > 0);
    SetTranslatedText(*_name, item.NameTrId());
    SetTranslatedText(*_description, item.DescriptionTrId());
    ShowPrice(*_seedContainer, *_seedCost, item.SeedCost);
    ShowPrice(*_starContainer, *_starCost, item.StarCost);
    ShowStock();
    _visuel->SetSprite(InventoryManager::Instance()->GetCollectableSprite(item.ID));
}

void BuildMode_ToolBar::ShowStock()
{
    const int copies = _currentPlayerCollectable ? _currentPlayerCollectable->RemainCount : 0;
    // Ground items show no number, whatever the player's record says.
    _stock->SetText(IsGroundItem(*_currentCollectable) ? "∞" : std::to_string(copies));
}

void BuildMode_ToolBar::HandleValidationRequest()
{
    const Ref<DynTile_Manager> tile = Spawner().CurrentTile;
    if (!tile)
        return;
    if (_currentCollectable)
        ShowStock();
    tile->Persistence()->SaveTile();
}

void BuildMode_ToolBar::HandleRotateRequest()
{
    if (!Spawner().CurrentTile)
        return;
    Spawner().CurrentTile->Rotator()->ChangeRotation();
    LogAction("rotated");
    App_Broadcast::Broadcast(BroadcastType::onBuildRotation);
}

void BuildMode_ToolBar::HandleHeightButtonRequest(int step)
{
    const Ref<DynTile_Manager> tile = Spawner().CurrentTile;
    if (tile)
    {
        // At level 3 a step up stays at 3, and at level 1 a step down stays at 1; the request and
        // the sound still follow.
        const int level = std::clamp(tile->Elevator()->Level() + step, 1, DynTile_Elevator::TopLevel);
        HandleHeightRequest(level);
        PlaySound(fmt::format("HeightChange_{}", level));
    }
    LogAction(!tile || step > 0 ? "moved_up" : "moved_down");
}

void BuildMode_ToolBar::HandleHeightRequest(int level)
{
    if (Spawner().CurrentTile)
        Spawner().CurrentTile->Elevator()->ChangeElevation(level);
}

void BuildMode_ToolBar::HandleDeleteValidationRequest()
{
    // Needs an item to have been shown before. The prefix of its type decides: "Impact" and
    // "Volunteer" types open the question, whose confirm button leads to HandleDeleteRequest, and
    // other types go there directly.
    const std::string& type = _currentCollectable->CollectableType;
    log::Info("{}", type);
    const bool isImpact = type.starts_with("Impact");
    if (!isImpact && !type.starts_with("Volunteer"))
    {
        HandleDeleteRequest();
        return;
    }
    SetTranslatedText(*_annulationText, isImpact ? "p_warning_inventaire_01" : "p_warning_Volunteer_01");
    _annulationValidation->SetActive(true);
}

void BuildMode_ToolBar::HandleDeleteRequest()
{
    if (!Spawner().CurrentTile)
        return;
    LogAnalytics("ObjectBuildMode",
                 {{AnalyticsParameters::Type, _currentCollectable->ID}, {AnalyticsParameters::Action, "removed"}});
    Spawner().RemoveTile();
    // Also reached when no question was asked; hiding it then changes nothing.
    HandleDeleteAnnulation();
}

void BuildMode_ToolBar::HandleAddRequest()
{
    const Ref<DynTile_Manager> tile = Spawner().CurrentTile;
    const bool isBesideTile = bool(tile);
    // The id and the position are copied before Annulation, so that the spawn does not depend on
    // what that call leaves of the tile.
    const std::string id = tile ? tile->CollectableId : _currentCollectable->ID;
    const Vec3 position = tile ? tile->Drag()->CurrentPosition : DropCellAt({0.5f, 0.5f});
    Spawner().Annulation();
    Spawner().Spawn(id, position, isBesideTile);
    // Opening again for the same item reads the player's record afresh and refills the panel.
    OpenToolBarAnimation(id);
}
} // namespace tov

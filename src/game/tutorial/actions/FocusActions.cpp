#include "game/tutorial/actions/FocusActions.h"

#include "core/Text.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/inventory/BuildMode_Inventory_Collectable_Item.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/kit/MotionWidgets.h"
#include "game/kit/Theme.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
namespace
{
using Bus = App_Broadcast;
constexpr const char* FocusLayerPath = "--AppManager--/AppCanvas/FocusUI";
// How long a focused element's parent may move before the element is lifted all the same: a second at 60 frames a
// second.
constexpr int SettleFrames = 60;

float FieldOr(const std::vector<std::string>& fields, std::size_t index, float fallback)
{
    return index < fields.size() ? static_cast<float>(text::ParseDouble(text::Trim(fields[index])).value_or(0))
                                 : fallback;
}

Object* FocusLayer()
{
    if (FocusUICanvas::Exists())
        return &FocusUICanvas::Instance()->GetObject();
    for (Object* root : {World::Get().Scene().Parent(), &World::Get().Scene()})
        if (root)
            if (Object* layer = root->Find(FocusLayerPath))
                return layer;
    return nullptr;
}

Ref<Object> CreateMarker(std::string_view resource, Object& parent)
{
    const Template build = Templates::Get().Find(resource);
    if (!build)
    {
        log::Error("The tutorial has no marker template {}", resource);
        return nullptr;
    }
    return Instantiate(build, parent);
}

// Keeps a marker on its target while drawing it on the focus layer, above masks and panels.
void Place(Object& marker, const Object& target)
{
    if (Object* layer = FocusLayer(); layer && marker.Parent() != layer)
        marker.SetParent(layer, Keep::World);
    marker.SetPosition(target.Position());
}

void Destroy(Ref<Object>& object)
{
    if (object)
        object->Destroy();
    object = nullptr;
}
} // namespace

void FocusUICanvas::SetCatching(bool catching)
{
    _asks = std::max(0, _asks + (catching ? 1 : -1));
    if (Object* catcher = GetObject().Find(ClickCatcher))
        if (auto* image = catcher->Get<Image>())
            image->SetEnabled(_asks > 0);
}

Tutorial_Action_Focus_Ui::Tutorial_Action_Focus_Ui() : Tutorial_Action(BroadcastType::onUiFocused) {}

void Tutorial_Action_Focus_Ui::Initialize()
{
    _isInit = true;
    Tutorial_Action::Initialize();
}

void Tutorial_Action_Focus_Ui::RunAction()
{
    identifiedCmpnt = App_IdentifiedObject::GetById(ActionFields(_data).front());
    if (!identifiedCmpnt)
        return;
    // One marker for the step, however long the target stays hidden.
    if (!_marker)
    {
        if (FocusUICanvas::Exists() && !std::exchange(_catching, true))
            FocusUICanvas::Instance()->SetCatching(true);
        _marker = CreateMarker("FocusUI", identifiedCmpnt->GetObject());
        if (!_marker)
            return;
        _marker->SetLocalEuler({0, 0, FieldOr(ActionFields(_data), 1, 0)});
        Start(Lift(), "lift");
    }
    if (_marker->IsActiveInTree())
        Bus::Broadcast(BroadcastType::onUiFocused);
}

Routine Tutorial_Action_Focus_Ui::Lift()
{
    co_await EndOfFrame();
    // A panel that is still popping in would leave the element at the size it has on this frame: wait for the
    // element's parent to rest. The element's own pulse, if it has one, goes on above the screen.
    for (int frame = 0; frame < SettleFrames && _isInit && identifiedCmpnt; ++frame)
    {
        const Ref<Object> parent = identifiedCmpnt->GetObject().Parent();
        if (!parent)
            break;
        const Vec3 scale = parent->WorldScale();
        const Vec3 place = parent->Position();
        co_await EndOfFrame();
        if (!parent || (glm::all(glm::epsilonEqual(scale, parent->WorldScale(), 1e-4f)) &&
                        glm::all(glm::epsilonEqual(place, parent->Position(), 1e-3f))))
            break;
    }
    Object* layer = FocusUICanvas::Exists() ? &FocusUICanvas::Instance()->GetObject() : nullptr;
    if (!_isInit || !layer || !identifiedCmpnt || !_marker)
        co_return;
    Object& target = identifiedCmpnt->GetObject();
    identifiedCmpntHierarchyParent = target.Parent();
    identifiedCmpntHierarchySiblingIndex = target.SiblingIndex();
    const Rect* rect = target.Get<Rect>();
    if (rect && identifiedCmpntHierarchyParent)
    {
        Object& gap = identifiedCmpntHierarchyParent->AddChild("FocusGap");
        Rect& gapRect = Rect::Of(gap);
        // Pinned as the element was, so that it moves as the element would when the window changes.
        if (rect->AnchorMin() == rect->AnchorMax())
            gapRect.SetAnchors(rect->AnchorMin(), rect->AnchorMax()).SetPivot(rect->Pivot());
        gapRect.SetSize(rect->Size());
        if (rect->AnchorMin() == rect->AnchorMax())
            gapRect.SetAnchoredPosition(rect->AnchoredPosition());
        gap.SetSiblingIndex(identifiedCmpntHierarchySiblingIndex);
        _gap = gap;
        _gapAtLift.reset();
    }
    // The lifted element is held at the layer's middle, as the popups that it comes from are, so that laid out for
    // another window size it stays on the place that it left.
    Object& holder = layer->AddChild("Lifted");
    if (rect)
    {
        const Box2 box = rect->BoxIn(*layer);
        Rect::Of(holder).CenterOn(Align::Center, box.Center() - Rect::Of(*layer).LocalBox().Center(), box.Size());
    }
    _holder = holder;
    target.SetParent(&holder, Keep::World);
    _marker->SetParent(&holder, Keep::World);
    // The ring goes behind the element, so that it frames its words rather than covering them; the arrow stays above.
    if (Object* ring = _marker->Find("Ring"))
    {
        // Sized to the element's narrow side, so that round a flat button it does not spill onto the words above.
        // Round a wide one a circle would hide behind it, so the ring becomes a pill that frames the whole of it,
        // its rim hugging the element's edge.
        float side = Rect::Of(*ring).Size().x;
        if (rect && rect->Size().x > 1.3f * rect->Size().y)
        {
            // The rim's inner edge runs a little behind the element, so that none of the page shows between them.
            constexpr float Rim = 10;
            constexpr float Behind = 2;
            Rect::Of(*ring).SetSize(rect->Size() + Vec2(2 * (Rim - Behind)));
            ring->Require<Image>().SetShape(palette::Gold, Image::FullyRound, Rim);
            side = rect->Size().x + 2 * (Rim - Behind);
        }
        else if (rect)
        {
            side = std::min(side, std::min(rect->Size().x, rect->Size().y) + 24);
            Rect::Of(*ring).SetSize(side, side);
        }
        // Its pulse swells it by a few units, whatever its size: a wide ring that swelled by a fraction would run
        // over the words round it.
        if (auto* pulse = ring->Get<PulseAnimationUI>())
        {
            pulse->_intensity = 1 + MarkerSwell / std::max(side, 1.f);
            pulse->DoPulse();
        }
        // The marker turns to point its arrow; the ring stays upright round the element, or a pill would cross it.
        ring->SetParent(&holder, Keep::World);
        ring->SetLocalEuler({0, 0, 0});
        ring->SetSiblingIndex(target.SiblingIndex());
        _ring = *ring;
    }
    if (Object* arrow = _marker->Find("Arrow"); arrow && rect)
        PlaceArrow(*arrow, rect->Size());
    _lifted = true;
    // A control of the lifted element stays live: using it ends the focus, so that whatever it opens is not left
    // under the catcher with the element floating above.
    for (Button* button : target.GetAllInChildren<Button>(Inactive::Include))
        _liftedButtons.emplace_back(*button, button->Clicked.Add(*this, [this] { Release(); }));
}

void Tutorial_Action_Focus_Ui::PlaceArrow(Object& arrow, Vec2 element)
{
    // The marker turns the arrow about the element's middle; it stands just beyond the element's edge on that side,
    // whatever the element's size, and bobs away from it.
    const Vec2 size = Rect::Of(arrow).Size();
    struct Stand
    {
        float along = 0;
        float rest = 0;
        // From the element's middle to its edge on that side.
        float reach = 0;
        // How far the arrow, at the far end of its bob, would reach past the screen's edge.
        float overflow = 0;
    };
    Object* layer = FocusLayer();
    const Box2 screen = layer ? Rect::Of(*layer).LocalBox() : Box2{Vec2(-1e9f), Vec2(1e9f)};
    const Vec2 middle = layer && _holder ? Rect::Of(*_holder).BoxIn(*layer).Center() : Vec2(0);
    const auto standAt = [&](float degrees) {
        const float angle = glm::radians(degrees);
        const Vec2 out(-std::sin(angle), std::cos(angle));
        const Vec2 across(out.y, -out.x);
        Stand stand;
        stand.reach = 0.5f * (std::abs(out.x) * element.x + std::abs(out.y) * element.y);
        // Beside the middle of a wide element stands what lies under it, such as the buttons of a column: the arrow
        // points at its first quarter instead.
        if (element.x > 1.3f * element.y && std::abs(out.y) > 0.7f)
            stand.along = -0.25f * element.x * (out.y > 0 ? 1 : -1);
        stand.rest = stand.reach + ArrowGap + 0.5f * size.y;
        const Vec2 far = middle + stand.along * across + (stand.rest + ArrowBob) * out;
        const Vec2 half = 0.5f * (glm::abs(across) * size.x + glm::abs(out) * size.y);
        const Vec2 beyond = glm::max(far + half - screen.max, screen.min - (far - half));
        stand.overflow = std::max(0.f, std::max(beyond.x, beyond.y));
        return stand;
    };
    // An arrow that would stand past the screen's edge is drawn in towards the element, as long as it covers no more
    // than half its length of it; further in, it comes from the other side, where that fits better.
    float degrees = FieldOr(ActionFields(_data), 1, 0);
    Stand stand = standAt(degrees);
    const bool coversTooMuch = stand.rest - stand.overflow - 0.5f * size.y < stand.reach - 0.5f * size.y;
    if (const Stand other = standAt(degrees + 180); coversTooMuch && other.overflow < stand.overflow)
    {
        degrees += 180;
        stand = other;
        _marker->SetLocalEuler({0, 0, degrees});
    }
    stand.rest -= stand.overflow;
    Rect::Of(*_marker).CenterOn(Align::Center, {}, Rect::Of(*_marker).Size());
    tween::Kill(arrow);
    Rect::Of(arrow).CenterOn(Align::Center, {stand.along, stand.rest}, size);
    tween::MoveAnchored(arrow, Axis::Y, stand.rest + ArrowBob, 0.45f)
        .SetEase(Ease::InOutSine)
        .Forever(Loop::BackAndForth);
}

void Tutorial_Action_Focus_Ui::Release()
{
    for (auto& [button, subscription] : std::exchange(_liftedButtons, {}))
        if (button)
            button->Clicked.Remove(subscription);
    if (FocusUICanvas::Exists() && std::exchange(_catching, false))
        FocusUICanvas::Instance()->SetCatching(false);
    if (std::exchange(_lifted, false) && identifiedCmpnt && identifiedCmpntHierarchyParent)
    {
        Object& target = identifiedCmpnt->GetObject();
        target.SetParent(identifiedCmpntHierarchyParent.Get(), Keep::World);
        target.SetSiblingIndex(identifiedCmpntHierarchySiblingIndex);
    }
    Destroy(_gap);
    Destroy(_ring);
    Destroy(_marker);
    Destroy(_holder);
}

void Tutorial_Action_Focus_Ui::OnLateUpdate()
{
    Object* layer = FocusUICanvas::Exists() ? &FocusUICanvas::Instance()->GetObject() : nullptr;
    if (!_lifted || !_gap || !_holder || !layer)
        return;
    const Vec2 gap = Rect::Of(*_gap).BoxIn(*layer).Center();
    Rect& holder = Rect::Of(*_holder);
    if (!_gapAtLift)
    {
        _gapAtLift = gap;
        _holderAtLift = holder.AnchoredPosition();
    }
    else if (const Vec2 place = _holderAtLift + gap - *_gapAtLift; place != holder.AnchoredPosition())
        holder.SetAnchoredPosition(place);
}

void Tutorial_Action_Focus_Ui::OnDestroy()
{
    if (FocusUICanvas::Exists() && std::exchange(_catching, false))
        FocusUICanvas::Instance()->SetCatching(false);
}

void Tutorial_Action_Focus_Ui::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    _isInit = false;
    StopRoutines("lift");
    Release();
}

Tutorial_Action_Focus_3d::Tutorial_Action_Focus_3d() : Tutorial_Action(BroadcastType::on3dFocused) {}

void Tutorial_Action_Focus_3d::RunAction()
{
    const std::vector<std::string> fields = ActionFields(_data);
    const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(fields.front());
    if (target && !_marker)
    {
        Object& object = target->GetObject();
        const float zoom = FieldOr(fields, 1, 1);
        const Ref<BuildMode_CameraMover> camera =
            BuildMode_Manager::Exists() ? BuildMode_Manager::Instance()->CameraMover() : nullptr;
        Vec3 place(0, 5, 0);
        if (const auto* tile = object.Get<DynTile_Manager>())
        {
            if (camera)
                camera->CenterDynTile(*tile, zoom);
            const float half = (tile->CollectableRef ? tile->CollectableRef->TilesNumber : 1) * 0.5f - 0.5f;
            place = {half, 5, half};
        }
        else if (camera)
            camera->CenterOn(object, zoom);
        _marker = CreateMarker("Focus3d", object);
        if (_marker && FocusUICanvas::Exists())
            FocusUICanvas::Instance()->_marked = &object;
        if (_marker)
        {
            _marker->SetLocalPosition(place);
            if (fields.size() >= 3)
                _marker->SetLocalEuler({0, 0, FieldOr(fields, 2, 0)});
            if (fields.size() >= 6)
                _marker->SetLocalPosition({FieldOr(fields, 3, 0), FieldOr(fields, 4, 0), FieldOr(fields, 5, 0)});
            if (fields.size() >= 7)
                _marker->SetScale(FieldOr(fields, 6, 1));
        }
    }
    Bus::Broadcast(BroadcastType::on3dFocused);
}

void Tutorial_Action_Focus_3d::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    if (_marker && FocusUICanvas::Exists() && FocusUICanvas::Instance()->_marked == _marker->Parent())
        FocusUICanvas::Instance()->_marked = nullptr;
    Destroy(_marker);
}

Tutorial_Action_Swipe_Ui::Tutorial_Action_Swipe_Ui() : Tutorial_Action(BroadcastType::onSwipedEnabled) {}

void Tutorial_Action_Swipe_Ui::Initialize()
{
    _isInit = true;
    Tutorial_Action::Initialize();
}

void Tutorial_Action_Swipe_Ui::RunAction()
{
    identifiedCmpnt = App_IdentifiedObject::GetById(_data);
    if (!identifiedCmpnt)
        return;
    if (!_marker)
        _marker = CreateMarker("SwipeUI", identifiedCmpnt->GetObject());
    if (!_marker)
        return;
    Place(*_marker, identifiedCmpnt->GetObject());
    if (_marker->IsActiveInTree())
        Bus::Broadcast(BroadcastType::onSwipedEnabled);
}

void Tutorial_Action_Swipe_Ui::OnLateUpdate()
{
    if (_isInit && _marker && identifiedCmpnt)
        Place(*_marker, identifiedCmpnt->GetObject());
}

void Tutorial_Action_Swipe_Ui::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    _isInit = false;
    Destroy(_marker);
    GetObject().Destroy();
}

Tutorial_Action_Focus_Inventory::Tutorial_Action_Focus_Inventory() : Tutorial_Action(BroadcastType::onInventoryOpened)
{
}

void Tutorial_Action_Focus_Inventory::Initialize()
{
    _isInit = true;
    Tutorial_Action::Initialize();
}

void Tutorial_Action_Focus_Inventory::RunAction()
{
    Bus::Broadcast(BroadcastType::onInventoryOpened);
    FocusCard();
}

void Tutorial_Action_Focus_Inventory::FocusCard()
{
    if (_marker || target)
        return;
    BuildMode_Inventory_Collectable_Item* found = nullptr;
    for (auto* card : World::Get().FindAll<BuildMode_Inventory_Collectable_Item>())
        if (card->PlayerCollectableRef() && card->PlayerCollectableRef()->ID == _data)
        {
            found = card;
            break;
        }
    if (!found)
        return;
    if (BuildMode_Manager::Exists())
        BuildMode_Manager::Instance()->Inventory()->SnapTo(Rect::Of(found->GetObject()));
    target = found;
    _marker = CreateMarker("FocusUI", found->GetObject());
    if (!_marker)
        return;
    // The card stays where it is, under the marker: the ring goes round it rather than over its name, and the arrow
    // comes from the side, off the heading above.
    const Vec2 card = Rect::Of(found->GetObject()).Size();
    const float side = std::max(card.x, card.y) + 40;
    Rect::Of(*_marker).SetSize(side, side);
    _marker->SetLocalEuler({0, 0, -90});
    if (Object* ring = _marker->Find("Ring"))
        Rect::Of(ring->SetRotation(found->GetObject().Rotation())).SetSize(side, side);
    Place(*_marker, found->GetObject());
}

void Tutorial_Action_Focus_Inventory::OnLateUpdate()
{
    if (!_isInit)
        return;
    // The inventory fills its cards after it opens, which may be after the step began.
    FocusCard();
    if (_marker && target)
        Place(*_marker, target->GetObject());
}

void Tutorial_Action_Focus_Inventory::Uninitialize()
{
    Destroy(_marker);
    Tutorial_Action::Uninitialize();
    _isInit = false;
    GetObject().Destroy();
}

Tutorial_Action_Focus_To_Position::Tutorial_Action_Focus_To_Position()
    : Tutorial_Action(BroadcastType::onPositionFocused)
{
}

void Tutorial_Action_Focus_To_Position::RunAction()
{
    const std::vector<std::string> fields = ActionFields(_data);
    Vec3 point(0);
    if (fields.size() >= 3)
    {
        _zoom = FieldOr(fields, 0, 1);
        point = {FieldOr(fields, 1, 0), 0, FieldOr(fields, 2, 0)};
        _startDelay = FieldOr(fields, 3, 0);
        _endDelay = FieldOr(fields, 4, 0);
    }
    Destroy(_tempfocusTarget);
    _tempfocusTarget = World::Get().Scene().AddChild("tempFocusTarget").SetPosition(point);
    MoveCamera();
    Bus::Broadcast(BroadcastType::onPositionFocused);
}

Task<> Tutorial_Action_Focus_To_Position::MoveCamera()
{
    const float endDelay = _endDelay;
    co_await Seconds(_startDelay);
    if (!_tempfocusTarget || !BuildMode_Manager::Exists())
        co_return;
    // The callback completes the wait when it runs, and also when a move that cuts this one short drops it uncalled:
    // either way the camera has stopped going there.
    const TaskSource<> arrived;
    {
        std::shared_ptr<void> dropped(nullptr, [arrived](void*) { arrived.Complete(); });
        BuildMode_Manager::Instance()->CameraMover()->CenterOn(
            *_tempfocusTarget, _zoom, [arrived, dropped = std::move(dropped)] { arrived.Complete(); });
    }
    co_await arrived.GetTask();
    co_await Seconds(endDelay);
    Bus::Broadcast(BroadcastType::onPositionFocusedEnded);
}

void Tutorial_Action_Focus_To_Position::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    Destroy(_tempfocusTarget);
}
} // namespace tov

/*
 * Keeps the scene tree: links between parents and children, activity passed down the branches,
 * searches, and the ownership and destruction of objects and components. Structural changes update
 * the tree first and then call component hooks, which may themselves change the tree, so loops and
 * checks here allow for that. Destruction disables a whole branch, retires its components, then
 * unlinks and buries the objects; the dead go to lists in World instead of being freed on the
 * spot.
 */
#include "engine/scene/Object.h"

#include "core/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace tov
{
namespace
{
// Holds a Ref, so an object destroyed during the wait is simply skipped.
Task<> DestroyAfter(Ref<Object> object, float delay)
{
    co_await Seconds(delay);
    if (object)
        object->Destroy();
}
} // namespace

Object& Object::SetName(std::string name)
{
    _name = std::move(name);
    return *this;
}

Object& Object::SetTag(std::string tag)
{
    _tag = std::move(tag);
    return *this;
}

Object& Object::SetLayer(int layer)
{
    _layer = layer;
    return *this;
}

Object& Object::SetLayerInTree(int layer)
{
    for (Object* child : _children)
        child->SetLayerInTree(layer);
    return SetLayer(layer);
}

std::string Object::Path() const
{
    // The root's own name is left out: a Mast under a Ship at the top of the scene gives
    // "Ship/Mast".
    return _parent && _parent->_parent ? _parent->Path() + "/" + _name : _name;
}

Object& Object::SetActive(bool active)
{
    if (_active == active || IsDestroyed())
        return *this;
    _active = active;
    if (_parent)
        _parent->NotifyChildrenChanged();
    RefreshActivity();
    return *this;
}

void Object::RefreshActivity()
{
    // Components are gathered first and woken only when the whole branch has its new state, so no
    // callback meets a half-updated tree.
    std::vector<Component*> affected;
    SpreadActivity(affected);
    World::Get().Wake(std::move(affected));
}

void Object::SpreadActivity(std::vector<Component*>& affected)
{
    const bool active = _active && (!_parent || _parent->_activeInTree);
    // An unchanged node ends the descent, since nothing below it can change either. A child that
    // is switched off itself stays inactive with its branch when its parent is switched on.
    if (active == _activeInTree)
        return;
    _activeInTree = active;
    for (const auto& component : _components)
    {
        if (!active)
            ++component->_routineEpoch;
        affected.push_back(component.get());
    }
    for (Object* child : _children)
        child->SpreadActivity(affected);
}

Object& Object::AddChild(std::string name)
{
    if (IsDestroyed())
        throw DeadReference{"Object"};
    auto* child = new Object(std::move(name));
    // Layer and activity are set before Link, whose notification already lets components see the
    // child.
    child->_layer = _layer;
    child->_activeInTree = _activeInTree;
    child->Link(*this);
    return *child;
}

void Object::Link(Object& parent)
{
    _parent = &parent;
    parent._children.push_back(this);
    parent.NotifyChildrenChanged();
}

void Object::Unlink()
{
    // The parent is cleared before the hooks run, so they find the object fully detached.
    if (Object* parent = std::exchange(_parent, nullptr))
    {
        std::erase(parent->_children, this);
        parent->NotifyChildrenChanged();
    }
}

Object& Object::SetParent(Object* parent, Keep keep)
{
    if (!parent)
        parent = &World::Get().Scene();
    if (parent == _parent || _dying)
        return *this;
    if (parent->IsDestroyed())
        throw DeadReference{"Object"};
    // IsUnder is true for the object itself, so this also refuses making it its own parent.
    if (parent->IsUnder(*this))
        throw std::logic_error(Path() + " cannot become a child of its own descendant");

    // Read before Unlink, because all three depend on the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Unlink();
    Link(*parent);
    // The local values may stay the same while the world matrix does not. It also keeps the rule
    // that below a moved parent everything is marked moved.
    MarkMoved();
    if (keep == Keep::World)
    {
        SetPosition(position).SetRotation(rotation);
        const Vec3 parentScale = parent->WorldScale();
        // A world scale of 2 under a parent scale of 4 becomes 0.5. If the parent is flat on any
        // axis, the division is impossible and the local scale stays.
        if (parentScale.x * parentScale.y * parentScale.z != 0)
            SetScale(scale / parentScale);
    }
    Notify(&Component::OnParentChanged, keep);
    RefreshActivity();
    return *this;
}

Object& Object::KeepAcrossScenes()
{
    return SetParent(&World::Get().Persistent(), Keep::World);
}

int Object::SiblingIndex() const
{
    return _parent ? static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin()) : 0;
}

Object& Object::SetSiblingIndex(int index)
{
    if (!_parent)
        return *this;
    std::vector<Object*>& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index counts places after the object is taken out. Moving A to 2 in A, B, C leaves B, C
    // and gives B, C, A; larger values are clamped to the end, as SetAsLastSibling relies on.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    _parent->NotifyChildrenChanged();
    return *this;
}

Object& Object::SetAsLastSibling()
{
    return SetSiblingIndex(_parent ? _parent->ChildCount() : 0);
}

bool Object::IsUnder(const Object& ancestor) const
{
    return this == &ancestor || (_parent && _parent->IsUnder(ancestor));
}

Object* Object::Find(std::string_view path) const
{
    // "Mast/Flag" looks for a child Mast and then for Flag in it. If the first Mast has no Flag,
    // later children of the same name are tried.
    const std::size_t slash = path.find('/');
    for (Object* child : _children)
        if (child->_name == path.substr(0, slash))
            if (Object* found = slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1)))
                return found;
    return nullptr;
}

Object* Object::FindBelow(std::string_view name) const
{
    // Goes depth first, so a deep match under an early child wins over a later direct child.
    for (Object* child : _children)
        if (Object* found = child->_name == name ? child : child->FindBelow(name))
            return found;
    return nullptr;
}

void Object::Destroy(float delay)
{
    if (delay > 0)
        DestroyAfter(*this, delay);
    else
        World::Get().AtFrameEnd(*this, [this] { DestroyNow(); });
}

void Object::DestroyNow()
{
    if (std::exchange(_dying, true))
        return;
    // All are disabled before any is destroyed, so that they can still unsubscribe from each other.
    std::vector<Component*> doomed;
    VisitComponents(Inactive::Include, [&](Component& component) { doomed.push_back(&component); });
    for (Component* component : doomed)
    {
        // Clearing _built makes MayRun false, so the update disables whatever is live.
        component->_built = false;
        component->UpdateLiveness();
    }
    for (Component* component : doomed)
    {
        // An OnDisable may have moved a child out of this branch; its components are then woken
        // again instead of retired.
        const bool wasRescued = component->_object && !component->_object->IsUnder(*this);
        component->_built = wasRescued;
        if (wasRescued)
            World::Get().Wake({component});
        else
            component->Retire();
    }
    // A callback may have destroyed an ancestor, whose Bury took this object along. Going on would
    // put it in _deadObjects twice.
    if (IsDestroyed())
        return;
    Unlink();
    Bury();
}

void Object::Bury()
{
    _dying = true;
    // By index: components that were added while the others retired may add more.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->Retire();
    // Takes children until none are left, so those added by callbacks during the loop are buried
    // too.
    while (!_children.empty())
    {
        Object* child = _children.back();
        _children.pop_back();
        child->_parent = nullptr;
        child->Bury();
    }
    _activeInTree = false;
    EndLife();
    World::Get()._deadObjects.emplace_back(this);
}

void Object::DestroyChildren()
{
    // Works on a copy, as each DestroyNow removes its child from _children.
    for (Object* child : std::vector(_children))
        child->DestroyNow();
}

void Object::Attach(Component* component)
{
    // Owned before the check, so the component is freed if this throws.
    std::shared_ptr<Component> owned(component);
    if (IsDestroyed())
        throw DeadReference{"Object"};
    _components.push_back(std::move(owned));
    component->_object = *this;
    World::Get().Index(*component);
    component->OnAttach();
    World::Get().Admit(*component);
}

void Object::Detach(Component& component)
{
    // The dead list takes its share before the erase; otherwise the component could be freed while
    // its own RemoveNow is still running.
    World::Get()._deadComponents.push_back(component.shared_from_this());
    std::erase_if(_components, [&](const auto& other) { return other.get() == &component; });
}

template <class... Args>
void Object::Notify(void (Component::*hook)(Args...), Args... args)
{
    // Goes by index because a hook may add components, and stops once a hook has destroyed this
    // object.
    for (std::size_t i = 0; i < _components.size() && !_dying; ++i)
        if (!_components[i]->IsDestroyed())
            (*_components[i].*hook)(args...);
}

void Object::NotifyChildrenChanged()
{
    Notify(&Component::OnChildrenChanged);
}

void* Object::Match(Component& component, Caster cast)
{
    return component.IsDestroyed() ? nullptr : cast(component);
}

void* Object::FindComponent(Caster cast) const
{
    for (const auto& component : _components)
        if (void* match = Match(*component, cast))
            return match;
    return nullptr;
}

// The starting object is searched even when inactive; Skip only leaves out children that are
// switched off, with all below them.
void* Object::FindComponentBelow(Caster cast, Inactive inactive) const
{
    if (void* match = FindComponent(cast))
        return match;
    for (const Object* child : _children)
        if (child->_active || inactive == Inactive::Include)
            if (void* match = child->FindComponentBelow(cast, inactive))
                return match;
    return nullptr;
}

void* Object::FindComponentAbove(Caster cast) const
{
    void* match = FindComponent(cast);
    return match || !_parent ? match : _parent->FindComponentAbove(cast);
}

// Walks the live lists, so visit must not add or remove components or children.
void Object::VisitComponents(Inactive inactive, const std::function<void(Component&)>& visit) const
{
    for (const auto& component : _components)
        visit(*component);
    for (const Object* child : _children)
        if (child->_active || inactive == Inactive::Include)
            child->VisitComponents(inactive, visit);
}

void Object::ThrowMissing(const char* signature) const
{
    throw std::logic_error(fmt::format("{} has no {}", Path(), detail::TargetTypeIn(signature)));
}
} // namespace tov

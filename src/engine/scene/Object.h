#pragma once

#include "core/Math.h"
#include "core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tov
{
class Component;

// Whether a search looks at inactive objects.
enum class Inactive
{
    Skip,
    Include
};
// Which placement an object keeps when it gets another parent.
enum class Keep
{
    Local,
    World
};

// A node of the scene tree: a name, a placement, children and components. Its parent owns it; hold it by Ref.
// A destroyed object's memory lasts to the end of the frame, so a plain reference is safe within one callback.
class Object final : public Tracked
{
public:
    const std::string& Name() const { return _name; }
    Object& SetName(std::string name);
    const std::string& Tag() const { return _tag; }
    Object& SetTag(std::string tag);
    int Layer() const { return _layer; }
    Object& SetLayer(int layer);
    Object& SetLayerInTree(int layer);
    // The names from the top of the tree down to this one, for messages.
    std::string Path() const;

    // Its own switch, and whether it and all above it are switched on.
    bool IsActive() const { return _active; }
    bool IsActiveInTree() const { return _activeInTree; }
    Object& SetActive(bool active);

    // A new child starts on its parent's layer.
    Object& AddChild(std::string name);
    // Null only for the two roots of the world.
    Object* Parent() const { return _parent; }
    // Null stands for the top of the current scene.
    Object& SetParent(Object* parent, Keep keep = Keep::Local);
    Object& KeepAcrossScenes();
    // Take a copy before a loop that adds, moves or destroys children at once.
    const std::vector<Object*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object& Child(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    Object& SetSiblingIndex(int index);
    Object& SetAsFirstSibling() { return SetSiblingIndex(0); }
    Object& SetAsLastSibling();
    // True also for the object itself.
    bool IsUnder(const Object& ancestor) const;
    // Follows child names separated by "/", active or not.
    Object* Find(std::string_view path) const;
    // The first descendant of that name at any depth.
    Object* FindBelow(std::string_view name) const;

    // At the end of the frame, after a delay, or at once.
    void Destroy(float delay = 0);
    void DestroyNow();
    // At once, so that a list can be refilled straight away.
    void DestroyChildren();

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalEuler() const { return ToEuler(_rotation); }
    Vec3 Scale() const { return _scale; }
    Object& SetLocalPosition(Vec3 position);
    Object& SetLocalRotation(Quat rotation);
    Object& SetLocalEuler(Vec3 degrees) { return SetLocalRotation(FromEuler(degrees)); }
    Object& SetScale(Vec3 scale);
    Object& SetScale(float scale) { return SetScale(Vec3(scale)); }

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    Vec3 WorldScale() const;
    Object& SetPosition(Vec3 position);
    Object& SetRotation(Quat rotation);
    Object& SetEuler(Vec3 degrees) { return SetRotation(FromEuler(degrees)); }
    Object& MoveBy(Vec3 worldOffset) { return SetPosition(Position() + worldOffset); }
    Object& RotateBy(Vec3 localDegrees) { return SetLocalRotation(_rotation * FromEuler(localDegrees)); }
    Object& LookAt(Vec3 point) { return SetRotation(LookRotation(point - Position())); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 ToWorld(Vec3 localPoint) const { return Vec3(WorldMatrix() * Vec4(localPoint, 1)); }
    // An axis scaled to nothing yields 0.
    Vec3 ToLocal(Vec3 worldPoint) const;
    const Mat4& WorldMatrix() const
    {
        if (_moved)
            UpdateWorldMatrix();
        return _worldMatrix;
    }
    // Differs whenever the world placement may have changed, for what caches something derived from it.
    std::uint32_t PlacementVersion() const
    {
        WorldMatrix();
        return _placementVersion;
    }

    // Outside a template the component is created and enabled before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        T* component = new T(std::forward<Args>(args)...);
        Attach(component);
        return *component;
    }
    template <class T>
    T& GetOrAdd()
    {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }

    // T may be a base class or an interface. The searches start at this object and yield null when they find none.
    template <class T>
    T* Get() const
    {
        return static_cast<T*>(FindComponent(Cast<T>));
    }
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const
    {
        return static_cast<T*>(FindComponentBelow(Cast<T>, inactive));
    }
    template <class T>
    T* GetInParents() const
    {
        return static_cast<T*>(FindComponentAbove(Cast<T>));
    }
    template <class T>
    std::vector<T*> GetAll() const
    {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* match = static_cast<T*>(Match(*component, Cast<T>)))
                found.push_back(match);
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const
    {
        std::vector<T*> found;
        VisitComponents(inactive, [&](Component& component) {
            if (auto* match = static_cast<T*>(Match(component, Cast<T>)))
                found.push_back(match);
        });
        return found;
    }
    // As Get, but a missing component is an error that names this object.
    template <class T>
    T& Require() const
    {
        T* component = Get<T>();
        if (!component)
            ThrowMissing(__PRETTY_FUNCTION__);
        return *component;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
    friend class Component;
    friend class World;
    using Caster = void* (*)(Component&);

    explicit Object(std::string name) : _name(std::move(name)) {}

    template <class T>
    static void* Cast(Component& component)
    {
        return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(&component));
    }
    static void* Match(Component& component, Caster cast);
    void* FindComponent(Caster cast) const;
    void* FindComponentBelow(Caster cast, Inactive inactive) const;
    void* FindComponentAbove(Caster cast) const;
    void VisitComponents(Inactive inactive, const std::function<void(Component&)>& visit) const;
    [[noreturn]] void ThrowMissing(const char* signature) const;

    void Attach(Component* component);
    void Detach(Component& component);
    void Link(Object& parent);
    void Unlink();
    template <class... Args>
    void Notify(void (Component::*hook)(Args...), Args... args);
    void NotifyChildrenChanged();
    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    void Bury();
    void MarkMoved();
    void UpdateWorldMatrix() const;

    mutable Mat4 _worldMatrix;
    mutable std::uint32_t _placementVersion = 0;
    // Whenever this is set, it is set on all descendants too.
    mutable bool _moved = true;
    bool _active = true;
    bool _activeInTree = true;
    bool _dying = false;
    int _layer = 0;
    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::shared_ptr<Component>> _components;
    std::string _name;
    std::string _tag;
};
} // namespace tov

#pragma once

#include "core/Service.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <typeindex>
#include <unordered_map>

namespace tov
{
// Holds the current scene and the objects that outlive it, and steps their components.
class World : public Service<World>
{
public:
    World();
    ~World() override;

    // The root of the current scene, which carries its name, and the root of what survives scene loads.
    Object& Scene() const { return *_scene; }
    Object& Persistent() const { return *_persistent; }
    const std::string& SceneName() const { return _scene->Name(); }

    void RegisterScene(std::string name, Template build);
    // Replaces the current scene at the start of the next frame. Fails for an unknown name.
    Task<> LoadScene(std::string name);
    // With the scene's name, once its components are enabled and before they start.
    Event<const std::string&> SceneLoaded;

    // The oldest component of that type or of a derived one, or all of them from the oldest on.
    template <class T>
    T* Find(Inactive inactive = Inactive::Skip) const
    {
        const std::vector<Component*> found = FindComponents(Object::Cast<T>, inactive);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const
    {
        std::vector<T*> found;
        for (Component* component : FindComponents(Object::Cast<T>, inactive))
            found.push_back(dynamic_cast<T*>(component));
        return found;
    }
    // These walk the whole tree. The path's first name may lie at any depth.
    Object* FindObject(std::string_view path, Inactive inactive = Inactive::Skip) const;
    std::vector<Object*> FindTagged(std::string_view tag) const;
    void VisitObjects(Inactive inactive, const std::function<void(Object&)>& visit) const;

    void AtFrameEnd(const Tracked& owner, std::function<void()> work);

private:
    friend class BuildScope;
    friend class Component;
    friend class Engine;
    friend class Object;

    struct SceneRequest
    {
        std::string name;
        TaskSource<> loaded;
    };

    void LoadRequestedScenes();
    void StartNewComponents();
    void Step(Component::Step step);
    void FixedUpdate() { Step(Component::FixedStep); }
    void Update() { Step(Component::FrameStep); }
    void LateUpdate() { Step(Component::LateStep); }
    void EndFrame();
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void DestroyEverything();

    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    void Admit(Component& component);
    // Gives each component the creation, enabling or disabling that it is due.
    void Wake(std::vector<Component*> components);
    void Enlist(Component& component);
    void Index(Component& component);
    void Unindex(Component& component);
    std::vector<Component*> FindComponents(Object::Caster cast, Inactive inactive) const;

    Object* _persistent;
    Object* _scene;
    std::map<std::string, Template> _scenes;
    std::vector<SceneRequest> _sceneRequests;

    int _buildDepth = 0;
    std::vector<Component*> _building;
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Component>> _stepped[Component::StepCount];
    std::unordered_map<std::type_index, std::vector<Component*>> _byType;
    std::uint64_t _lastSerial = 0;

    std::vector<std::pair<LifeId, std::function<void()>>> _atFrameEnd;
    std::vector<std::unique_ptr<Object>> _deadObjects;
    std::vector<std::shared_ptr<Component>> _deadComponents;
};
} // namespace tov

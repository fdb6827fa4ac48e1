/*
 * Keeps two object trees, the current scene and what outlives it, and takes their components
 * through creation, start, the steps of a frame and its end. Components admitted during a build
 * are held until the outermost build closes and are then woken by creation order; those that are
 * live get OnStart before the next step. Callbacks may add to the lists being worked on, so these
 * are swapped out first or walked by index up to a fixed count. An index by exact type serves the
 * searches for components.
 */
#include "engine/scene/World.h"

#include "core/Memory.h"

namespace tov
{
namespace
{
void Visit(const Object& parent, Inactive inactive, const std::function<void(Object&)>& visit)
{
    for (Object* child : parent.Children())
    {
        // Skipping an inactive object skips everything below it too.
        if (!child->IsActive() && inactive == Inactive::Skip)
            continue;
        visit(*child);
        Visit(*child, inactive, visit);
    }
}
} // namespace

World::World() : _persistent(new Object("")), _scene(new Object("")) {}

World::~World()
{
    delete _scene;
    delete _persistent;
}

void World::DestroyEverything()
{
    _sceneRequests.clear();
    // A last callback may leave something new behind.
    while (_scene->ChildCount() + _persistent->ChildCount() > 0 || !_scene->_components.empty())
    {
        // The new root is in place before the old one is destroyed, so callbacks that ask for the
        // scene get the empty one.
        std::exchange(_scene, new Object(""))->DestroyNow();
        _persistent->DestroyChildren();
    }
    EndFrame();
}

void World::RegisterScene(std::string name, Template build)
{
    // A second registration under the same name replaces the first, unlike in Templates, which
    // throws.
    _scenes[std::move(name)] = std::move(build);
}

Task<> World::LoadScene(std::string name)
{
    // Refused here, so that the lookup with at() finds an entry when the request is carried out.
    if (!_scenes.contains(name))
        return Task<>::Failed(std::runtime_error("There is no scene named " + name));
    return _sceneRequests.emplace_back(std::move(name)).loaded.GetTask();
}

void World::LoadRequestedScenes()
{
    // Swapped out, so a scene requested by a callback during a load waits for the next call.
    for (const SceneRequest& request : std::exchange(_sceneRequests, {}))
    {
        _scene->DestroyNow();
        // The frames keep what they free for the next ones (see the renderer), so the process would otherwise stay as
        // large as the largest scene it ever held. A scene change is where that memory is no longer needed.
        ReturnFreedMemory();
        _scene = new Object(request.name);
        try
        {
            // Leaving this block ends the build, which wakes the components before SceneLoaded is
            // raised. If the build throws, the event is not raised, the waiter receives the
            // exception and the next request goes ahead.
            const BuildScope scope;
            _scenes.at(request.name)(*_scene);
        }
        catch (...)
        {
            request.loaded.Fail(std::current_exception());
            continue;
        }
        SceneLoaded.Raise(request.name);
        request.loaded.Complete();
    }
}

void World::Admit(Component& component)
{
    // Outside a build this takes the depth from 0 to 1 and back, which wakes the component at
    // once. Inside one it only joins the list.
    BeginBuild();
    _building.push_back(&component);
    EndBuild();
}

void World::EndBuild()
{
    if (--_buildDepth > 0)
        return;
    // All are marked before the first is woken, so a callback that reaches another component of
    // the same build finds it marked as well.
    for (Component* component : _building)
        component->_built = true;
    // The list is emptied and the depth is 0 by now, so a build begun by a callback collects and
    // wakes its own components.
    Wake(std::exchange(_building, {}));
}

void World::Wake(std::vector<Component*> components)
{
    const auto order = [](const Component* component) { return component->CreationOrder(); };
    if (!std::ranges::is_sorted(components, {}, order))
        std::ranges::stable_sort(components, {}, order);
    // Components of equal order form a group: all of it is created before any of it is enabled,
    // and then the next group follows. With orders 0, 0 and 5, both zeros are created and enabled
    // before the 5 is created. The stable sort keeps equals in the order they were admitted.
    for (auto group = components.begin(); group != components.end();)
    {
        const auto end = std::ranges::upper_bound(group, components.end(), order(*group), {}, order);
        std::for_each(group, end, std::mem_fn(&Component::CreateIfDue));
        std::for_each(group, end, std::mem_fn(&Component::UpdateLiveness));
        group = end;
    }
}

void World::Enlist(Component& component)
{
    if (!component._started)
        _unstarted.emplace_back(component);
    // _listedFor prevents a second entry for the same step, which would run the callback twice;
    // Step clears it when it drops the entry.
    for (int step = 0; step < Component::StepCount; ++step)
        if (component._wantsStep[step] && !std::exchange(component._listedFor[step], true))
            _stepped[step].emplace_back(component);
}

void World::StartNewComponents()
{
    // Repeats because OnStart may enlist more components. One that is not live is dropped without
    // starting, and a later Enlist lists it again. The _started flag keeps OnStart to a single
    // call if a component was listed twice.
    while (!_unstarted.empty())
        for (const Ref<Component>& component : std::exchange(_unstarted, {}))
            if (component && component->_live && !std::exchange(component->_started, true))
                Guard([&] { component->OnStart(); });
}

void World::Step(Component::Step step)
{
    // Indexed by step, so the order must match Component::Step.
    static constexpr void (Component::* Callbacks[])() = {&Component::OnFixedUpdate, &Component::OnUpdate,
                                                          &Component::OnLateUpdate};
    StartNewComponents();
    std::vector<Ref<Component>>& list = _stepped[step];
    // By index: a callback may enlist more, which wait for the next pass.
    for (std::size_t i = 0, count = list.size(); i < count; ++i)
        if (Component* component = list[i].Get(); component && component->_live && component->_started)
            Guard([&] { (component->*Callbacks[step])(); });
    // The assignment renews the flag and decides removal at once: an entry that is no longer live
    // or no longer wants the step goes, and with its flag cleared it can be enlisted again.
    std::erase_if(list, [&](const Ref<Component>& component) {
        return !component || !(component->_listedFor[step] = component->_live && component->_wantsStep[step]);
    });
}

void World::AtFrameEnd(const Tracked& owner, std::function<void()> work)
{
    _atFrameEnd.emplace_back(owner.Life(), std::move(work));
}

void World::EndFrame()
{
    // Work queued by other work still runs in this frame end. Work whose owner has died is
    // skipped.
    while (!_atFrameEnd.empty())
        for (const auto& [owner, work] : std::exchange(_atFrameEnd, {}))
            if (owner.IsAlive())
                Guard(work);
    // Freed after the last work has run, so pointers to what is in these lists hold until then.
    std::exchange(_deadComponents, {});
    std::exchange(_deadObjects, {});
}

void World::NotifyFocus(bool focused)
{
    for (Component* component : FindAll<Component>())
    {
        if (component->_created && !component->IsDestroyed())
            Guard([&] { component->OnFocus(focused); });
        // Checked again, since OnFocus may have destroyed the component.
        if (component->_created && !component->IsDestroyed())
            Guard([&] { component->OnPause(!focused); });
    }
}

void World::NotifyQuit()
{
    for (Component* component : FindAll<Component>())
        if (component->_created && !component->IsDestroyed())
            Guard([&] { component->OnQuit(); });
}

void World::Index(Component& component)
{
    // typeid gives the full type only outside the constructor and destructor of a base, so both
    // Index and Unindex need a complete component.
    std::vector<Component*>& peers = _byType[typeid(component)];
    component._serial = ++_lastSerial;
    component._typeSlot = peers.size();
    peers.push_back(&component);
}

void World::Unindex(Component& component)
{
    std::vector<Component*>& peers = _byType[typeid(component)];
    // The last peer fills the gap, which avoids shifting the rest: removing A from A, B, C leaves
    // C, B. Slots therefore say nothing about age. If the component is itself the last, these two
    // lines change nothing.
    peers.back()->_typeSlot = component._typeSlot;
    peers[component._typeSlot] = peers.back();
    peers.pop_back();
}

std::vector<Component*> World::FindComponents(Object::Caster cast, Inactive inactive) const
{
    std::vector<Component*> found;
    for (const auto& [type, peers] : _byType)
        if (!peers.empty() && cast(*peers.front()))
            std::ranges::copy_if(peers, std::back_inserter(found), [&](const Component* component) {
                return !component->_retiring && (inactive == Inactive::Include || component->_object->_activeInTree);
            });
    // Serials grow with each indexing, so this puts the oldest first across all types.
    std::ranges::sort(found, {}, &Component::_serial);
    return found;
}

void World::VisitObjects(Inactive inactive, const std::function<void(Object&)>& visit) const
{
    Visit(*_scene, inactive, visit);
    Visit(*_persistent, inactive, visit);
}

Object* World::FindObject(std::string_view path, Inactive inactive) const
{
    const std::size_t slash = path.find('/');
    Object* found = nullptr;
    VisitObjects(inactive, [&](Object& object) {
        // For "Menu/Play", each object named Menu is tried in turn until one has Play below it.
        // The walk goes on after a hit but no longer looks, and the scene comes before the
        // persistent objects.
        if (!found && object.Name() == path.substr(0, slash))
            found = slash == std::string_view::npos ? &object : object.Find(path.substr(slash + 1));
    });
    return found;
}

std::vector<Object*> World::FindTagged(std::string_view tag) const
{
    std::vector<Object*> found;
    VisitObjects(Inactive::Skip, [&](Object& object) {
        if (object.Tag() == tag)
            found.push_back(&object);
    });
    return found;
}
} // namespace tov

/*
 * Keeps ready copies of a template so that they can be shown and hidden instead of built anew.
 * Take pops an idle one or clones another; Return hides it and, through its PooledObject, finds
 * the pool that made it.
 */
#include "game/minigames/match3/board/ObjectPool.h"

#include "engine/animation/Tweens.h"

namespace tov::match3
{
namespace
{
struct PooledObject : Component
{
    Ref<ObjectPool> pool;
};
} // namespace

ObjectPool::ObjectPool(Object& parent, std::string name, Template build, int initialSize)
    : _parent(parent), _name(std::move(name)), _template(std::move(build))
{
    while (std::ssize(_idle) < initialSize)
        _idle.push_back(Clone());
}

Object& ObjectPool::Clone()
{
    const auto build = [this](Object& object) {
        object.SetActive(false);
        object.Add<PooledObject>().pool = this;
        _template(object);
    };
    return Instantiate(build, *_parent, _name);
}

Object& ObjectPool::Take()
{
    if (_idle.empty())
        _idle.push_back(Clone());
    Object& object = *_idle.back();
    _idle.pop_back();
    return object.SetAsLastSibling().SetActive(true);
}

void ObjectPool::Return(Object& object)
{
    // An inactive object counts as idle already; pushing it again would let Take hand it out
    // twice.
    if (!object.IsActive())
        return;
    // A tween still running could change the scale after the reset below.
    tween::Kill(object);
    object.SetActive(false).SetScale(1);
    object.Require<PooledObject>().pool->_idle.push_back(object);
}

void AutoKillPooled::OnUpdate()
{
    _age += Time::Delta();
    if (_age >= _seconds)
        ObjectPool::Return(GetObject());
}
} // namespace tov::match3

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace tov::match3
{
// Keeps idle copies of a template, hidden, under a parent. It never runs dry.
class ObjectPool : public Tracked
{
public:
    ObjectPool(Object& parent, std::string name, Template build, int initialSize);

    // Shown, and in front of its siblings.
    Object& Take();
    // Hands an object back to the pool it came from. Doing so twice is harmless.
    static void Return(Object& object);

private:
    Object& Clone();

    Ref<Object> _parent;
    std::string _name;
    Template _template;
    std::vector<Ref<Object>> _idle;
};

// Returns a pooled object some time after it was taken.
class AutoKillPooled : public Component
{
public:
    explicit AutoKillPooled(float seconds = 2) : _seconds(seconds) {}

private:
    void OnEnable() override { _age = 0; }
    void OnUpdate() override;

    float _seconds;
    float _age = 0;
};
} // namespace tov::match3

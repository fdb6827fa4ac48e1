#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// Enters its object in the registry where the tutorial finds its targets, from its first enabling until it is
// destroyed.
class App_IdentifiedObject : public Component
{
public:
    explicit App_IdentifiedObject(std::string id = {}) : Id(std::move(id)) {}

    // The earliest registered with that id.
    static Ref<App_IdentifiedObject> GetById(std::string_view id);
    // In the order of their first registration.
    static std::vector<Ref<App_IdentifiedObject>> AllIds();
    static void CleanOnIdentifiedId();
    static inline Event<App_IdentifiedObject&> OnIdentifiedIdAdded;

    // Registers it and, if it has an id, announces it, also when it was registered before.
    void AddToPool();
    void AddIdentifiedId();

    std::string Id;

private:
    void OnEnable() override { AddToPool(); }

    static inline std::vector<Ref<App_IdentifiedObject>> _allIds;
    bool _isRegistered = false;
};

// Registers an identified object that lies on an inactive object, and so never registers itself.
class Force_IdentifiedObject_Referencement : public Component
{
public:
    void Refresh();

    Ref<App_IdentifiedObject> appIdentifiedObject;
    bool registerOnCreate = false;
    bool registerOnStart = false;

private:
    void OnCreate() override;
    void OnStart() override;
};
} // namespace tov

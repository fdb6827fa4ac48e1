#pragma once

namespace tov
{
class AppManager;
class Object;
struct IslandScene;

// What one subsystem adds to the game. Every step is optional.
struct Module
{
    // Once a run: templates by path, scenes, sprite providers.
    void (*registerResources)() = nullptr;
    // Services that live on the application root, from the start scene until sign-out.
    void (*addToRoot)(AppManager& app) = nullptr;
    void (*addToIsland)(IslandScene& scene) = nullptr;
    void (*addToArena)(Object& scene) = nullptr;
};

extern const Module AppModule;
extern const Module PlayerModule;
extern const Module IslandModule;
extern const Module ImpactsModule;
extern const Module HubModule;
extern const Module ArenaModule;
extern const Module MinigamesModule;
extern const Module VolunteersModule;
extern const Module TutorialModule;
} // namespace tov

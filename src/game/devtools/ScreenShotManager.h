#pragma once

#include "engine/scene/Component.h"

#include <filesystem>

namespace tov
{
class AppManager;
class Camera;
struct Collectable;

// Once the catalogue is loaded, writes a square picture of each of its items, and then quits.
class ScreenShotManager : public Component
{
public:
    static constexpr int PictureSize = 2048;

    Routine StartScreenShotSequence();
    // Whether the sequence has reached the end of the catalogue.
    bool IsComplete() const { return _isComplete; }

    Ref<Object> _spawner;
    Ref<Camera> _mainCamera;
    std::filesystem::path _pathLocal;

private:
    void OnStart() override;
    // Both throw what ends the sequence.
    void Photograph(const Collectable& item);
    void ScreenShot(const std::string& newName);
    // Null for an item without a template.
    Object* SpawnCollectable(const Collectable& item);

    bool _isComplete = false;
};

// The scene that `tovaria --render-icons` opens, around an application root that is to stay in it.
void BuildIconScene(Object& scene, AppManager& app, std::filesystem::path folder);
} // namespace tov

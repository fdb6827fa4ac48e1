#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

// Small components that decide what an object shows.
namespace tov
{
class BlurPanel;

// Shows a texture on its image, under a blur and a tint that may change from frame to frame.
class BackgroundShader : public Component
{
public:
    // Starts it sharp and untinted.
    void SetTexture(TexturePtr texture);

    // From 0 to 1.
    float blurIntensity = 0;
    Color mixColor;

private:
    void OnUpdate() override;

    Ref<BlurPanel> _blur;
};

// Gives its mesh the water of the phone that the game runs on. A desktop keeps the mesh's own.
class ChangeMaterial : public Component
{
public:
    MaterialPtr _waterAndroid;
    MaterialPtr _waterIOS;

private:
    void OnStart() override;
};

// Shows or hides objects on iOS alone.
class ActivateOnIOS : public Component
{
public:
    std::vector<Ref<Object>> _activationTargets;
    bool _activationState = false;
    bool _applyOnActivation = false;

private:
    void OnEnable() override;
};
} // namespace tov

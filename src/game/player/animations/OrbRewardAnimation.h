#pragma once

#include "engine/animation/Ease.h"
#include "engine/render/RenderTexture.h"
#include "game/services/Singleton.h"

namespace tov
{
class Camera;
class Group;
class Image;
class Label;

// A live orb that rises with its quantity, fades, and destroys itself.
class OrbRewardAnimation : public Component
{
public:
    // While it runs, a second call only changes the quantity and the kind.
    void AnimateObject(int quantity, bool rareOrb);
    bool IsRareOrb() const { return _isRareOrb; }

    Ref<Image> _orbRawImage;
    Ref<Label> _quantity;
    // Holds the orb with its text and halo.
    Ref<Group> _group;
    float _animationDuration = 2;
    float _fadeDuration = 0.5f;
    float _translationDistance = 100;
    Vec3 _initialScale{0.5f, 0.5f, 1};
    Easing _translationCurve = Ease::OutCubic;

private:
    void Animate();

    bool _isAnimating = false;
    bool _isRareOrb = false;
};

// Films a common or a rare orb into a texture, for as long as some animation shows it.
class OrbRenderTextureCamera : public Current<OrbRenderTextureCamera>
{
public:
    void RegisterOrbAnimation(OrbRewardAnimation& animation);

    Ref<Camera> _camera;
    Ref<Object> _commonOrb;
    Ref<Object> _rareOrb;

private:
    void OnCreate() override;
    void OnFixedUpdate() override { Refresh(); }
    void Refresh();

    std::vector<Ref<OrbRewardAnimation>> _rewardAnimations;
};

// A popup that flashes the picture of an orb just won.
class Animation_Gain_Orbe : public Component
{
public:
    enum class ContextGainOrb
    {
        ImpactDon,
        Mission,
        House,
        Rien
    };

    Task<> OpenPopUpReward(std::string orbId, ContextGainOrb context = ContextGainOrb::Rien);
    void ClosePopUpReward();
    Routine AutoClose();

    Ref<Image> _imageOrb;
    Ref<Object> _canvasOrb;
};

// Under a canvas, that far from its centre.
OrbRewardAnimation& AddOrbRewardAnimation(Object& canvas, Vec2 offset = {});
// The camera and the popup, for the island.
void AddOrbAnimations(Object& scene);
} // namespace tov

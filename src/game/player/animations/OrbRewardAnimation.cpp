/*
 * Shows won orbs in two ways: a rising picture filmed live from a 3D model, and a popup with a
 * still picture. AddOrbAnimations builds the filming studio and the popup, and
 * AddOrbRewardAnimation builds one rising orb, which waits for AnimateObject. On starting, it
 * registers with the studio and takes the studio's texture. That texture is shared by all running
 * orbs, and the studio's Refresh decides which model is in view and whether the camera films at
 * all.
 */
#include "game/player/animations/OrbRewardAnimation.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/Scenes.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/services/App_Broadcast.h"

namespace tov
{
void OrbRewardAnimation::AnimateObject(int quantity, bool rareOrb)
{
    _quantity->SetText(std::to_string(quantity));
    // Set before Animate, because registering with the studio reads the kind at once.
    _isRareOrb = rareOrb;
    if (!std::exchange(_isAnimating, true))
        Animate();
}

void OrbRewardAnimation::Animate()
{
    const Ref<OrbRenderTextureCamera> studio = OrbRenderTextureCamera::Instance();
    // Without a studio the animation still runs its course, only with no filmed picture.
    if (studio)
    {
        studio->RegisterOrbAnimation(*this);
        _orbRawImage->SetTexture(studio->_camera->_target);
    }
    Object& orb = _group->GetObject();
    tween::Fade(*_group, 1, _fadeDuration).From(0.f);
    tween::Scale(orb, 1, _animationDuration).From(_initialScale);
    tween::MoveAnchored(orb, Axis::Y, _translationDistance, _animationDuration)
        .SetRelative()
        .SetEase(_translationCurve);
    // With the default times, the orb fades in until 0.5 s, rises until 2 s, fades out until 2.5 s
    // and is then destroyed.
    tween::Fade(*_group, 0, _fadeDuration).SetDelay(_animationDuration);
    GetObject().Destroy(_animationDuration + _fadeDuration);
}

void OrbRenderTextureCamera::OnCreate()
{
    if (Instance())
        GetObject().Destroy();
    else
        BecomeInstance();
}

void OrbRenderTextureCamera::RegisterOrbAnimation(OrbRewardAnimation& animation)
{
    _rewardAnimations.emplace_back(animation);
    Refresh();
}

void OrbRenderTextureCamera::Refresh()
{
    // References to destroyed animations go first, since the check below calls into each one that
    // is left.
    std::erase(_rewardAnimations, nullptr);
    // There is one texture for all, so a single rare orb puts the rare model into every picture
    // until it is gone.
    const bool isRare =
        std::ranges::any_of(_rewardAnimations, [](const auto& animation) { return animation->IsRareOrb(); });
    _camera->SetEnabled(!_rewardAnimations.empty());
    _rareOrb->SetActive(isRare);
    _commonOrb->SetActive(!isRare);
}

Task<> Animation_Gain_Orbe::OpenPopUpReward(std::string orbId, ContextGainOrb)
{
    // Any id but "Rare" shows the common orb.
    _imageOrb->SetSprite(kit::SpriteNamed(orbId == "Rare" ? "ui/orb_rare" : "ui/orb_common"));
    _canvasOrb->SetActive(true);
    co_await Delay(2000);
    // Hiding after the delay sends no broadcast, unlike ClosePopUpReward.
    _canvasOrb->SetActive(false);
}

void Animation_Gain_Orbe::ClosePopUpReward()
{
    // Ends an AutoClose still waiting on this component, which would otherwise broadcast the
    // closing a second time.
    StopRoutines();
    _canvasOrb->SetActive(false);
    App_Broadcast::Broadcast(BroadcastType::onPanelRewardOrbClosed);
}

Routine Animation_Gain_Orbe::AutoClose()
{
    co_await RealSeconds(2.5);
    ClosePopUpReward();
}

OrbRewardAnimation& AddOrbRewardAnimation(Object& canvas, Vec2 offset)
{
    const kit::Box root = kit::Box(canvas).Area("OrbReward");
    auto& animation = root.Add<OrbRewardAnimation>();
    const kit::Box orb = root.Area("Orb").CenterOn(Align::Center, offset, {380, 380});
    orb.Picture("Rays", "ui/rays")
        .CenterOn(Align::Center, {}, {760, 760})
        .Add<Rotate_Object>(Rotate_Object::Axes::Z, -40);
    // The group of the inner box, so one fade covers the rays, the picture and the texts added to
    // it.
    animation._group = orb.GetGroup();
    // Has no image of its own, as Animate gives it the studio's texture.
    animation._orbRawImage = orb.Picture("Picture", {});
    orb.Text("Plus", kit::Style::Title, "+").CenterOn(Align::Bottom, {-50, -10}, {80, 120});
    animation._quantity =
        orb.Label("Quantity", kit::Style::Title).Pin(Align::Bottom, {70, -70}, {160, 120}).Aligned(Align::Left);
    return animation;
}

void AddOrbAnimations(Object& scene)
{
    // The studio stands far below the scene's origin on a layer of its own, and its camera films
    // only that layer. The orbs thus appear in the texture without the rest of the island.
    Object& studio = scene.AddChild("OrbStudio").SetLayer(layers::OrbPicture).SetPosition({0, -200, 0});
    auto& filming = studio.Add<OrbRenderTextureCamera>();
    Camera& camera = studio.AddChild("Camera").SetLocalPosition({0, 0.8f, -3}).SetLocalEuler({15, 0, 0}).Add<Camera>();
    camera._fieldOfView = 28;
    camera._layers = layers::Mask(layers::OrbPicture);
    camera._studioLight = true;
    camera._target = std::make_shared<RenderTexture>(256, 256);
    // Off until an animation registers, so nothing is filmed while no orb shows.
    camera.SetEnabled(false);
    filming._camera = camera;
    filming._commonOrb = LoadModel(studio, "rewards/orb_common");
    filming._rareOrb = LoadModel(studio, "rewards/orb_rare");
    for (const Ref<Object>& orb : {filming._commonOrb, filming._rareOrb})
        orb->Add<Rotate_Object>(Rotate_Object::Axes::Y, 120);

    auto& popup = scene.AddChild("OrbWon").Add<Animation_Gain_Orbe>();
    const auto dialog =
        kit::Dialog(popup.GetObject(), "Canvas", "p_orb_won_title", {.tone = kit::Tone::Violet, .width = 760});
    popup._canvasOrb = dialog.canvas;
    popup._imageOrb = dialog.Icon("Orb", {}, 280);
    dialog.Button("Continue", "p_continue").OnClick(popup, &Animation_Gain_Orbe::ClosePopUpReward);
}
} // namespace tov

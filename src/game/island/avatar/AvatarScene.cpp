/*
 * Assembles the avatar, its raft, the following camera and the joystick screen, and hands them to
 * CharacterMovementManager. The avatar and raft are only stored as templates, so their builders
 * run when the controller creates one. The camera and the screen are built at once but start
 * hidden. Contacts, clicks and animation signals are routed to CharacterBehaviour, which decides
 * what they do.
 */
#include "game/island/avatar/AvatarScene.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Pressable.h"
#include "engine/render/Water.h"
#include "engine/render/model/Models.h"
#include "game/app/startup/IslandScene.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/island/avatar/CharacterBehaviour.h"
#include "game/island/avatar/CharacterModel.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/island/avatar/CharacterTileManager.h"
#include "game/island/avatar/Joysticks.h"
#include "game/island/camera/CopyLocation.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/world/ItemTemplates.h"
#include "game/player/PlayerManager.h"
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

void AddBody(Object& avatar, CharacterBehaviour& behaviour)
{
    auto& body = avatar.Add<Body>();
    body._freezeRotation = true;
    // Kinematic only until CharacterBehaviour::OnStart clears it, so physics does not move the
    // avatar before its behaviour has started.
    body._isKinematic = true;
    // Centred at half its height of 1, so the capsule runs from 0 to 1 and the avatar's origin
    // lies at its feet.
    avatar.Add<CapsuleCollider>(0.22f, 1.f, Vec3(0, 0.5f, 0));

    Object& foot = avatar.AddChild("Foot");
    behaviour._footCollider = foot.Add<SphereCollider>(0.42f, Vec3(0, 0.2f, 0));
    behaviour._footCollider->_isTrigger = true;
    // The foot looks for the shore, which matters only on the raft: GetOnRaft enables it and
    // LeaveRaft disables it again.
    behaviour._footCollider->SetEnabled(false);
    foot.Add<ColliderTriggerCharacter>();

    // Walking into the sea boards the raft.
    auto& sea = avatar.Add<ContactTriggerHandler>();
    sea._tag = "Water";
    sea._onContactEnter.Add(behaviour, [&behaviour] {
        // The sea can be touched again while sailing; without this check each new contact would
        // board once more.
        if (!behaviour.IsOnRaft())
            CharacterMovementManager::Instance()->LinkerPlayerGetOnRaft();
    });
}

void BuildAvatar(Object& avatar, int index)
{
    characters::Build(avatar.SetScale(1.2f), index);
    // Added before AddBody, which stores the foot's collider in it.
    auto& behaviour = avatar.Add<CharacterBehaviour>();
    AddBody(avatar, behaviour);
    avatar.Add<App_IdentifiedObject>("avatar_character");
    // Roomier than its body, for a finger.
    avatar.Add<SphereCollider>(0.55f, Vec3(0, 0.7f, 0))._isTrigger = true;
    avatar.Add<Pressable>().Clicked.Add(behaviour, &CharacterBehaviour::ClicOnCharacter);
    // Footsteps follow the signals of the animation instead of a timer, so the sound keeps pace
    // with the feet. Other signals are ignored.
    avatar.Require<Animator>().Signalled.Add(behaviour, [&behaviour](const std::string& signal) {
        if (signal == characters::FootstepSignal)
            behaviour.PlayRandomFootstepSound();
    });
}

void BuildRaft(Object& raft)
{
    // The same scale as the avatar's, so the two keep their proportions.
    AttachModel(raft.SetScale(1.2f), "avatar/raft");
    ParticleSettings splash = particles::Splash(palette::White);
    splash.playsWhenShown = true;
    particles::Add(raft, "Splash", splash).GetObject().SetScale(0.4f);
}

Camera& AddFollowingCamera(Object& parent, const Camera& islandCamera)
{
    // The pivot follows its target 1 above it, and the camera hangs 2.6 higher and 6 behind.
    // Tilted by 19 degrees, its line of sight drops about 2.1 over those 6, so it passes roughly
    // 0.5 above the pivot. The pivot is inactive at first, and the camera with it.
    Object& pivot = parent.AddChild("CameraPivot").SetActive(false);
    pivot.Add<CopyLocation>()._offset = {0, 1, 0};
    auto& camera =
        pivot.AddChild("ThirdPersonCamera").SetLocalPosition({0, 2.6f, -6}).SetLocalEuler({19, 0, 0}).Add<Camera>();
    camera._fieldOfView = 56;
    camera._backdrop = Backdrop::Sky;
    // Takes over the island camera's layers, so switching cameras does not change which objects
    // are drawn.
    camera._layers = islandCamera._layers;
    camera._shadowDistance = 40;
    return camera;
}

// Yields the knob.
kit::Box AddStickLook(kit::Box pad)
{
    pad.Picture("Base", "avatar/pad").Stretch();
    // Centred in the pad, which is the knob's place at rest.
    return pad.Picture("Knob", "avatar/knob").CenterOn(Align::Center, {}, {140, 140});
}

// Gives one touch area a stick with two copies of the same drawing. The hint is visible from the
// start, see-through and captioned; the pad starts hidden, and only its knob is handed over as the
// part the stick moves.
template <class Stick>
void AddStick(kit::Box area, std::string captionId, float speed)
{
    const Vec2 padSize{280, 280};
    auto& stick = area.Add<Stick>();
    stick._moveSpeed = speed;

    const kit::Box hint = area.Area("Hint").Pin(Align::Bottom, {0, 170}, padSize);
    AddStickLook(hint);
    hint.Label("Caption", Style::Overlay, std::move(captionId)).Pin(Align::Bottom, {0, -84}, {420, 76});
    hint.GetGroup()._opacity = 0.75f;
    stick._hint = hint;

    const kit::Box pad = area.Area("Pad").CenterOn(Align::Center, {}, padSize).Hidden();
    stick._pad = pad;
    stick._joystick = AddStickLook(pad);
}

void AddControlsScreen(CharacterMovementManager& controller)
{
    const auto screen = kit::Screen(controller.GetObject(), "MoveMode", kit::order::Hud + 10).Hidden();
    controller.JoystickUI = screen;
    // Each stick owns half of the screen's width, split at 0.5, so two thumbs do not share an
    // area. The speeds belong to different stick types and are not on a common scale.
    AddStick<JoyStickMovePlayer>(screen.Area("WalkStick").Cover({0, 0}, {0.5f, 1}), "p_avatar_walk", 3);
    AddStick<JoyStickMoveCamera>(screen.Area("LookStick").Cover({0.5f, 0}, {1, 1}), "p_avatar_look", 0.4f);
    screen.IconButton("Jump", "avatar/jump", Tone::Orange)
        .Pin(Align::BottomRight, {-50, 520}, {180, 186})
        .Add<JumpButton>();
    screen.Button("Exit", "p_avatar_exit", Tone::Red)
        .Pin(Align::TopRight, {-36, -40}, {300, 124})
        .Id("avatar_exit")
        .OnClick(controller, [&controller] { controller.JoyStickMode(false); });

    const auto message = screen.Panel("Message").Pin(Align::Top, {0, -230}, {920, 220});
    // The right inset of 150 keeps the text clear of the close button.
    message.Label("Text", Style::Body, "p_avatar_message").Stretch({40, 20, 150, 28});
    message.CloseButton().Pin(Align::Right, {-24, 4}).OnClick(controller, &CharacterMovementManager::CloseMessage);
    controller.MessageUI = message;
}
} // namespace

void RegisterAvatarTile()
{
    item_templates::Extend(PlayerManager::CharacterTileId, [](Object& item, const std::string&) {
        if (item_templates::IsOnIsland(item))
            item.Add<CharacterTileManager>()._character = item.FindBelow("Placeholder");
    });
}

void AddAvatarControls(IslandScene& scene, const IslandWorld& world)
{
    Object& object = scene.root.AddChild("CharacterMovementManager");
    auto& controller = object.Add<CharacterMovementManager>();
    // The index is captured by value because the builder runs long after this loop. A template's
    // place in the list equals the model index it builds.
    for (int index = 0; index < characters::Count(); ++index)
        controller.CharacterTemplates.push_back([index](Object& avatar) { BuildAvatar(avatar, index); });
    controller._raftTemplate = BuildRaft;
    controller._water = world.sea.GetObject();
    controller._mainCamera = world.camera;
    controller._thirdPersonCamera = AddFollowingCamera(object, world.camera);
    // The main interface is named here as what has to give way to the joysticks.
    controller._UIToDesactivate = {scene.mainUi.Root()};
    AddControlsScreen(controller);
}
} // namespace tov

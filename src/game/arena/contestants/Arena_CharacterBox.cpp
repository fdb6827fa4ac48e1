/*
 * Builds and fills the two contestants' boxes. AddCharacterBox makes a small film set whose camera
 * renders to a texture, and that texture becomes the portrait. Initialize later takes the local
 * player from PlayerManager, or the opponent from the room's users, puts the character under the
 * set's anchor and raises Presented. That event switches the camera on and, through
 * AddStageMovers, starts the hop on to the set and the camera's glide, so the listeners must be
 * added before the box is initialized.
 */
#include "game/arena/contestants/Arena_CharacterBox.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/Scenes.h"
#include "game/arena/contestants/StageMovers.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/match/Tolerate.h"
#include "game/island/avatar/Character.h"
#include "game/island/avatar/CharacterModel.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"

namespace tov
{
namespace
{
constexpr const char* UnnamedOpponent = "Opponent";

std::string DrawBotName()
{
    // A missing file reads as empty text, which gives no names and so the fixed fallback.
    const auto names = Arena_CharacterBox::ReadNames(Assets::Get().Text("TextFiles/names.txt").value_or(""));
    return names.empty() ? UnnamedOpponent : random::Pick(names);
}
constexpr const char* SpawnerName = "Spawner";

// Where the character stands. It hops in from the back of the set towards the camera.
Object& AddSpawner(Object& set)
{
    Object& spawner = set.AddChild(SpawnerName);
    // Two hops in 0.6 seconds: up to 0.2 and down at depth -0.85 after 0.3 seconds, then a lower
    // one, up to 0.14, that ends on the spawner's resting place.
    const Clip hopIn = Clip::Once(0.6f).Move("", {{0, {0, 0, -2}},
                                                  {0.15f, {0, 0.2f, -1.45f}, Ease::OutQuad},
                                                  {0.3f, {0, 0, -0.85f}, Ease::InQuad},
                                                  {0.45f, {0, 0.14f, -0.35f}, Ease::OutQuad},
                                                  {0.6f, {}, Ease::InQuad}});
    spawner.Add<Animator>().Add("Rest", {}).AddOneShot("Spawn", hopIn);
    return spawner;
}

// A soft shadow on the floor of the set, at the character's depth whatever its hops.
void AddShadow(Object& set, Object& character)
{
    // It lies flat, just above the floor so that the two surfaces do not coincide. As a child of
    // the set and not of the spawner, it stays on the floor while the character is in the air.
    Object& shadow = set.AddChild("Shadow").SetLocalPosition({0, 0.01f, 0}).SetLocalEuler({90, 0, 0});
    auto& blot = shadow.Add<SpriteRenderer>();
    blot._sprite = kit::SpriteNamed("ui/glow");
    blot._color = palette::Ink.WithAlpha(0.55f);
    blot._size = Vec2(0.95f, 0.8f);
    shadow.Add<Arena_CharacterFollower>().target = character;
}
} // namespace

// Lines are trimmed before the test for emptiness, so a line of spaces is dropped too: "Mia", a
// blank line and " Leo " give Mia and Leo.
std::vector<std::string> Arena_CharacterBox::ReadNames(std::string_view file)
{
    std::vector<std::string> names;
    for (const std::string& line : text::Split(file, '\n'))
        if (std::string name = text::Trim(line); !name.empty())
            names.push_back(std::move(name));
    return names;
}

void Arena_CharacterBox::OnStart()
{
    // The outcome is the local player's, so the opponent's box does not react to it.
    if (_isPlayer)
        Arena_Progression::Instance()->PlayerWon.Add(*this, &Arena_CharacterBox::UpdateCharacterEmotion);
}

Task<> Arena_CharacterBox::Initialize(bool offlineGame)
{
    if (_isPlayer)
    {
        ShowLocalPlayer();
        _soloAndChallengeAvatar->SetActive(offlineGame);
        _multiAvatar->SetActive(!offlineGame);
        co_return;
    }
    _characterPortraitHolder->SetActive(!offlineGame);
    if (offlineGame)
        co_return;

    // The users are read once, so the opponent must have joined the room before this box is
    // initialized.
    const backend::Snapshot users = co_await Arena_MatchMaker::Instance()->DBGameRef().Child("users").Get();
    // ShowOpponent can suspend, hence the test for destruction before each user. With several
    // other users the last one stays, as each new character replaces the one before.
    for (const backend::Snapshot& user : users.Children())
        if (!IsDestroyed() && user.Key() != PlayerManager::playerKeyId())
            co_await ShowOpponent(user);
}

void Arena_CharacterBox::ShowLocalPlayer()
{
    // A character that already stands is kept, so calling this early and again from Initialize
    // presents the player once.
    if (_characterInstance)
        return;
    InstantiateCharacter(PlayerManager::Instance()->CharacterIndex);
    _characterInstance->DisplayAllAccessories(true);
    ShowName(PlayerManager::Instance()->Name);
}

Task<> Arena_CharacterBox::ShowOpponent(backend::Snapshot user)
{
    const Arena_MatchMaker& matchMaker = *Arena_MatchMaker::Instance();
    const backend::Reference seat = matchMaker.DBGameRef().Child("users/" + user.Key());
    const Value& index = user.GetValue()["characterIndex"];
    // A user without a stored index gets a random character. The choice is not written to the
    // room.
    InstantiateCharacter(index.Exists() ? index.AsInt() : random::Range(0, static_cast<int>(_characterList.size())));

    // What an online opponent wears comes from the room; other opponents are dressed at random.
    // The listener is registered to the character because its callback holds a reference to that
    // character.
    if (matchMaker.OnlineGame())
    {
        // Listened to, since the other player may write it only after this one has read the room.
        seat.Child("character")
            .OnValue(*_characterInstance, [&model = *_characterInstance](const backend::Snapshot& worn) {
                // Pieces missing from the room read as -1, and a missing skin as 0.
                model.DisplayHat(worn.GetValue()["hat"].AsInt(-1));
                model.DisplayCollar(worn.GetValue()["collar"].AsInt(-1));
                model.DisplayBelt(worn.GetValue()["belt"].AsInt(-1));
                model.DisplaySkin(worn.GetValue()["skin"].AsInt(0));
            });
    }
    else
    {
        _characterInstance->DisplayRandomAccessories();
    }

    // A bot that already has a name in the room keeps it. Any other user without a name gets the
    // fixed fallback, which is not stored.
    const bool isUnnamedBot = !user.HasChild("name") && user.Key().starts_with(Arena_Progression::BotPrefix);
    const std::string name = isUnnamedBot ? DrawBotName() : user.GetValue()["name"].AsText(UnnamedOpponent);
    ShowName(name);
    // The drawn name is stored because others read it from the room: the duel looks up its
    // opponent's name there.
    if (isUnnamedBot)
        co_await Tolerate(seat.Child("name").Set(name));
}

void Arena_CharacterBox::ShowName(const std::string& name)
{
    // The label is set before the event, and both callers have made the character by now, so
    // listeners may use CharacterInstance.
    _characterNameText->SetText(name);
    Presented.Raise(name);
}

void Arena_CharacterBox::InstantiateCharacter(int characterIndex)
{
    // With five templates, both -1 and 7 give the first. An empty list makes at() throw.
    const bool isKnown = characterIndex >= 0 && characterIndex < std::ssize(_characterList);
    _characterObjectTransform->DestroyChildren();
    _characterInstance = Instantiate<Character>(_characterList.at(isKnown ? characterIndex : 0),
                                                *_characterObjectTransform, "Character");
}

void Arena_CharacterBox::UpdateCharacterEmotion(EndGameOutcome outcome)
{
    // A draw counts like a win here: just a loss changes the face to sad.
    if (_characterInstance)
        _characterInstance->ChangeEmotion(outcome == EndGameOutcome::LOSE ? Character::Emotions::Sad
                                                                          : Character::Emotions::Neutral);
}

Arena_CharacterBox& AddCharacterBox(Object& scene, bool isPlayer)
{
    constexpr int PortraitPixels = 320;
    // The sets stand at x -50 and 50, 100 units apart, while each camera sees no farther than 10,
    // so neither contestant shows up in the other's portrait.
    const float side = isPlayer ? -1 : 1;
    Object& set = scene.AddChild(isPlayer ? "PlayerBox" : "OpponentBox").SetLayer(layers::Portrait);
    set.SetLocalPosition({side * 50, -100, 0});

    auto& camera = set.AddChild("Camera").SetLocalPosition({0, 1, 4}).SetLocalEuler({4.5f, 180, 0}).Add<Camera>();
    camera._fieldOfView = 21;
    camera._far = 10;
    camera._depth = -10;
    camera._layers = layers::Mask(layers::Portrait);
    camera._studioLight = true;
    camera._shadowDistance = 0;
    camera._target = std::make_shared<RenderTexture>(PortraitPixels, PortraitPixels);
    // Nothing is filmed until the contestant is presented; the listener added below turns the
    // camera on.
    camera.SetEnabled(false);

    auto& box = set.Add<Arena_CharacterBox>();
    box._isPlayer = isPlayer;
    box._characterList = characters::AllTemplates();
    // The hop moves the spawner, while the anchor under it holds the turn. InstantiateCharacter
    // empties the anchor, so nothing else may be placed there.
    Object& spawner = AddSpawner(set);
    // The two turn a little towards each other.
    box._characterObjectTransform = spawner.AddChild("Anchor").SetLocalEuler({0, side * 18, 0});
    // The shadow follows the spawner and not the character, which may be replaced.
    AddShadow(set, spawner);
    box._portrait = Sprite::Of(camera._target);
    box.Presented.Add(camera, [&camera] { camera.SetEnabled(true); });
    return box;
}

void AddStageMovers(Object& scene, Arena_CharacterBox& player, Arena_CharacterBox& opponent)
{
    auto& spawner = scene.AddChild("Arena_AvatarSpawner").Add<Arena_AvatarSpawner>();
    const auto take = [](const Arena_CharacterBox& box, Ref<Object>& place, Ref<Animator>& animator) {
        place = box.GetObject().Find(SpawnerName);
        animator = place->Require<Animator>();
    };
    take(player, spawner._spawnerA, spawner._animatorA);
    take(opponent, spawner._spawnerB, spawner._animatorB);
    // This hides both spawners, so it needs the references taken just above, and must come before
    // a contestant is presented.
    spawner.Initialize();
    player.Presented.Add(spawner, &Arena_AvatarSpawner::SpawnA);
    opponent.Presented.Add(spawner, &Arena_AvatarSpawner::SpawnEnnemy);

    auto& mover = scene.AddChild("Arena_CharacterMover").Add<Arena_CharacterMover>();
    for (const Arena_CharacterBox* box : {&player, &opponent})
        mover._playersControllers.push_back({box->_characterObjectTransform, box->GetObject().Find(SpawnerName)});
    mover.Initialize();

    // The player's camera comes in from a little farther and higher as the player steps on.
    Object& set = player.GetObject();
    Object& camera = *set.Find("Camera");
    auto& intro = set.AddChild("Arena_IntroManager").Add<Arena_IntroManager>();
    intro._camera = camera;
    intro._startCamPos = set.AddChild("StartPose").SetLocalPosition({0, 1.4f, 5.6f}).SetLocalEuler({7, 180, 0});
    // The pose is copied from the camera as AddCharacterBox placed it, so the glide leads to the
    // portrait's normal framing. The end pose is the same object.
    intro._gameCamPos =
        set.AddChild("GamePose").SetLocalPosition(camera.LocalPosition()).SetLocalRotation(camera.LocalRotation());
    intro._endCamPos = intro._gameCamPos;
    // At the default 50 placements a second, that makes about 40 placements.
    intro._durationCamMov = 0.8f;
    player.Presented.Add(intro, &Arena_IntroManager::Initialize);
}
} // namespace tov

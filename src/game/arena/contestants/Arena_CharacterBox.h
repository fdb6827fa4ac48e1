#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "game/arena/match/EndGameOutcome.h"

namespace tov
{
namespace backend
{
class Snapshot;
}
class Character;
class Label;

// One contestant, the player or the opponent: a name, and a character that is filmed for the arena's portraits.
class Arena_CharacterBox : public Component
{
public:
    // Reads the room, and gives a bot its name there.
    Task<> Initialize(bool offlineGame);
    void ShowLocalPlayer();
    // An index without a template gives the first.
    void InstantiateCharacter(int characterIndex);
    void UpdateCharacterEmotion(EndGameOutcome outcome);
    Ref<Character> CharacterInstance() const { return _characterInstance; }

    // One name a line; blank lines do not count.
    static std::vector<std::string> ReadNames(std::string_view file);

    // With the contestant's name, once the character stands.
    Event<const std::string&> Presented;

    bool _isPlayer = false;
    // The player's two frames, and the opponent's.
    Ref<Object> _soloAndChallengeAvatar;
    Ref<Object> _multiAvatar;
    Ref<Object> _characterPortraitHolder;
    Ref<Label> _characterNameText;
    Ref<Object> _characterObjectTransform;
    std::vector<Template> _characterList;
    // The live picture of the character.
    SpritePtr _portrait;

private:
    void OnStart() override;
    Task<> ShowOpponent(backend::Snapshot user);
    void ShowName(const std::string& name);

    Ref<Character> _characterInstance;
};

// A box with its own little film set. The caller gives it its frames and its label.
Arena_CharacterBox& AddCharacterBox(Object& scene, bool isPlayer);
// Brings each contestant on to its set as soon as it is presented, with the player's camera gliding in, and knows when
// their race starts.
void AddStageMovers(Object& scene, Arena_CharacterBox& player, Arena_CharacterBox& opponent);
} // namespace tov

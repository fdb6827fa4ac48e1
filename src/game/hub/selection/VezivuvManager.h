/*
 * Holds what is known about the current minigame, namely its id, its mode and the data of the last
 * finished game, and defines the enumerations that describe them. The id and the mode are set
 * through their setters and read back later, while level, difficulty and the gaining of flags have
 * fixed answers.
 */
#pragma once

#include "core/Enum.h"
#include "core/Value.h"
#include "game/app/Singleton.h"
#include "game/hub/endgame/VezivuvEndGameStatusPopup.h"

namespace tov
{
// ENTRY POINT
class VezivuvSelectGamePopUp : public Component
{
public:
    void RequestContentRefreshDelayed(float /*delay*/) {}
};

// ENTRY POINT
class VezivuvManager : public Singleton<VezivuvManager>
{
public:
    // The stored game data keeps the mode as a number, here 0 for Solo, 1 for Challenge and 2 for
    // Multi, so reordering these changes the meaning of that number.
    enum class VezivuvGameMode
    {
        Solo,
        Challenge,
        Multi
    };
    // Boost.Describe knows just the enumerators listed here, so a new mode must be added to this
    // line as well.
    BOOST_DESCRIBE_NESTED_ENUM(VezivuvGameMode, Solo, Challenge, Multi)
    enum class VezivuvRewardType
    {
        Seeds,
        Tickets,
        Flags
    };
    enum class VezivuvChallengeDifficulty
    {
        Normal,
        Hard,
        VeryHard
    };
    BOOST_DESCRIBE_NESTED_ENUM(VezivuvChallengeDifficulty, Normal, Hard, VeryHard)

    const std::string& GameId() const { return _gameId; }
    void SetGameId(std::string gameId) { _gameId = std::move(gameId); }
    VezivuvGameMode GameMode() const { return _gameMode; }
    void SetGameMode(VezivuvGameMode mode) { _gameMode = mode; }
    int GameLevel() const { return 1; }
    int GameDifficultyLevel() const { return 1; }
    VezivuvChallengeDifficulty GameDifficulty() const { return VezivuvChallengeDifficulty::Normal; }
    bool AreFlagsGainable() const { return true; }

    Task<> FetchSoloLevels() { co_return; }
    void OpenVezivuvGameSelectionUI() {}
    void IncreaseSoloLevel(std::string /*gameId*/) {}
    // "mode" and "outcome" hold the numbers of their enumerations.
    void StoreRewards(Value::Map data) { _lastGameData = std::move(data); }
    // Refers to the member itself, so a reference that is kept sees other contents after the next
    // StoreRewards, which replaces the whole map.
    const Value::Map& LastGameData() const { return _lastGameData; }
    Task<> SaveEndGameRewards(std::map<VezivuvRewardType, int> /*data*/) { co_return; }
    void PrepareEndGameFailedContent(Template /*content*/, Value::Map /*data*/) {}
    Ref<tov::VezivuvEndGameStatusPopup> VezivuvEndGameStatusPopup() const { return _vezivuvEndGameStatusPopup; }

    // The tov:: is needed because inside this class the plain name means the member function
    // above.
    Ref<tov::VezivuvEndGameStatusPopup> _vezivuvEndGameStatusPopup;
    Ref<VezivuvSelectGamePopUp> _vezivuvSelectGamePopUp;

private:
    std::string _gameId;
    VezivuvGameMode _gameMode = VezivuvGameMode::Solo;
    Value::Map _lastGameData;
};

using VezivuvGameMode = VezivuvManager::VezivuvGameMode;
using VezivuvRewardType = VezivuvManager::VezivuvRewardType;
} // namespace tov

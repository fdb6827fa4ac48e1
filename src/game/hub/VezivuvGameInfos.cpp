/*
 * Turns the entries of the minigame tuning file into records that answer which modes a game
 * offers, when they open and how hard a solo level is. Read fills one record and looks up its
 * pictures; LoadAll gathers the records in file order. The queries read the filled fields and
 * change nothing.
 */
#include "game/hub/VezivuvGameInfos.h"

#include "engine/assets/Assets.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
// A frequency of 0 or less matches no level; testing it first also avoids a modulo by zero.
bool IsMultiple(int level, int frequency)
{
    return frequency > 0 && level % frequency == 0;
}

VezivuvGameInfos Read(const Value& entry)
{
    VezivuvGameInfos game;
    game.GameId = entry["id"].Text();
    game.Game = ParseEnum<EMiniGame>(entry["game"].Text()).value();
    game.Title = entry["title"].Text();
    game.WorkInProgress = entry["workInProgress"].AsBool();
    game.UnlockAt = entry["unlockAt"].ToInt();

    const Value& modes = entry["modes"];
    // The presence of a mode's key offers the mode; its value is the player level that opens it.
    game.HaveSolosMode = modes.Has("Solo");
    game.HaveChallengesMode = modes.Has("Challenge");
    game.HaveMultiPlayerMode = modes.Has("Multi");
    game.SoloUnlockAt = modes["Solo"].AsInt();
    game.ChallengeUnlockAt = modes["Challenge"].AsInt();
    game.MultiUnlockAt = modes["Multi"].AsInt();

    game.HardLevelFrequency = entry["hardEvery"].AsInt(game.HardLevelFrequency);
    game.VeryHardLevelFrequency = entry["veryHardEvery"].AsInt(game.VeryHardLevelFrequency);
    game.MaxLevel = entry["maxLevel"].AsInt(game.MaxLevel);
    // Both picture paths are built from GameId, which must be read before them.
    game.GameLogo = Assets::Get().Sprite("logos/" + game.GameId);
    game.GameMiniature = kit::SpriteNamed("cards/" + game.GameId);
    game._soloButtonIdentifier = entry["soloButtonId"].AsText();
    return game;
}
} // namespace

std::vector<VezivuvGameInfos> VezivuvGameInfos::LoadAll()
{
    std::vector<VezivuvGameInfos> games;
    for (const Value& entry : Assets::Get().Json("tuning/minigames").Items())
        games.push_back(Read(entry));
    return games;
}

bool VezivuvGameInfos::Offers(VezivuvGameMode mode) const
{
    if (mode == VezivuvGameMode::Solo)
        return HaveSolosMode;
    return mode == VezivuvGameMode::Challenge ? HaveChallengesMode : HaveMultiPlayerMode;
}

bool VezivuvGameInfos::IsLocked(VezivuvGameMode mode, int playerLevel) const
{
    // A mode the game lacks is locked at every level. Otherwise reaching the level is enough: with
    // SoloUnlockAt 5, level 5 is open.
    if (!Offers(mode))
        return true;
    if (mode == VezivuvGameMode::Solo)
        return playerLevel < SoloUnlockAt;
    return playerLevel < (mode == VezivuvGameMode::Challenge ? ChallengeUnlockAt : MultiUnlockAt);
}

VezivuvChallengeDifficulty VezivuvGameInfos::DifficultyOf(int soloLevel) const
{
    if (IsMultiple(soloLevel, HardLevelFrequency))
        return VezivuvChallengeDifficulty::Hard;
    if (IsMultiple(soloLevel, VeryHardLevelFrequency))
        return VezivuvChallengeDifficulty::VeryHard;
    return VezivuvChallengeDifficulty::Normal;
}

// Classes every level from 1 up to this one and counts the matches. With frequencies 10 and 15,
// level 45 gives 2: 15 and 45 are VeryHard, while 30 is Hard.
int VezivuvGameInfos::DifficultyLevelOf(int soloLevel) const
{
    int place = 0;
    for (int level = 1; level <= soloLevel; ++level)
        if (DifficultyOf(level) == DifficultyOf(soloLevel))
            ++place;
    return place;
}
} // namespace tov

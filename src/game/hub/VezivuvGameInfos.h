#pragma once

#include "core/Enum.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace tov
{
BOOST_DEFINE_ENUM_CLASS(VezivuvGameMode, Solo, Challenge, Multi)
BOOST_DEFINE_ENUM_CLASS(VezivuvChallengeDifficulty, Normal, Hard, VeryHard)
BOOST_DEFINE_ENUM_CLASS(EMiniGame, DidoDurAduziv, VuvazEdiri, ZirovUvodor, VizerAziVizor, RiviVerOriv, DevovIvavo,
                        VazUrudeda)

// What the hub knows of one minigame.
struct VezivuvGameInfos
{
    // Those of content/tuning/minigames.json, in the order of their cards.
    static std::vector<VezivuvGameInfos> LoadAll();

    bool Offers(VezivuvGameMode mode) const;
    bool IsLocked(VezivuvGameMode mode, int playerLevel) const;
    // Hard wins where both frequencies meet.
    VezivuvChallengeDifficulty DifficultyOf(int soloLevel) const;
    // The level's place among those of its difficulty, from 1.
    int DifficultyLevelOf(int soloLevel) const;

    std::string GameId;
    EMiniGame Game = EMiniGame::DidoDurAduziv;
    // A proper name, the same in every language.
    std::string Title;
    bool WorkInProgress = false;
    // Player levels.
    int UnlockAt = 0;
    int SoloUnlockAt = 0;
    int ChallengeUnlockAt = 0;
    int MultiUnlockAt = 0;
    bool HaveSolosMode = false;
    bool HaveChallengesMode = false;
    bool HaveMultiPlayerMode = false;
    // 0 marks no level.
    int HardLevelFrequency = 10;
    int VeryHardLevelFrequency = 15;
    // The first solo level that cannot be launched.
    int MaxLevel = 300;
    // Without a logo, the title is shown.
    SpritePtr GameLogo;
    SpritePtr GameMiniature;
    // The id by which the tutorial finds the Solo button, if it needs to.
    std::string _soloButtonIdentifier;
};
} // namespace tov

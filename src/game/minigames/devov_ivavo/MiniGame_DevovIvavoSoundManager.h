#pragma once

#include <map>
#include <string>
#include <vector>

namespace tov::ocean
{
enum class SoundsType
{
    WaveIn,
    Seagull,
    Wrong_match,
    Good_match,
    Poof,
    Click,
    Tick,
    BinGameplayStart,
    BinGameplaySuccess,
    BinGameplayFail,
    WaveOut
};

// The game's table of sounds.
struct MiniGame_DevovIvavoSoundManager
{
    // One clip, at random, of every entry of that type.
    void PlaySound(SoundsType type, float volume) const;

    std::multimap<SoundsType, std::vector<std::string>> _soundsEffect;
};
} // namespace tov::ocean

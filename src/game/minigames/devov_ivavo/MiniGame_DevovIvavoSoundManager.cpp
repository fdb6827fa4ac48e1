/*
 * Plays a random clip from each table entry of the requested type, and stays silent for a type
 * without entries.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoSoundManager.h"

#include "core/Random.h"
#include "game/services/Audio_Manager.h"

namespace tov::ocean
{
void MiniGame_DevovIvavoSoundManager::PlaySound(SoundsType type, float volume) const
{
    for (const auto& [entryType, clips] : _soundsEffect)
        if (entryType == type)
            tov::PlaySound(random::Pick(clips), volume);
}
} // namespace tov::ocean

/*
 * Builds the names of the pictures that differ by cause, such as "volunteers/lock_abeilles", and
 * loads a set of four.
 */
#include "game/volunteers/panel/VolunteerLooks.h"

#include "game/kit/Kit.h"

namespace tov::volunteer_looks
{
std::string CausePicture(std::string_view kind, EnumManager::EcologicalType type)
{
    return fmt::format("volunteers/{}_{}", kind, EnumName(type));
}

std::array<SpritePtr, 4> CausePictures(std::string_view kind)
{
    std::array<SpritePtr, 4> pictures;
    // The index is cast to the cause, so the four causes must keep the values 0 to 3.
    for (int index = 0; index < static_cast<int>(pictures.size()); ++index)
        pictures[index] = kit::SpriteNamed(CausePicture(kind, static_cast<EnumManager::EcologicalType>(index)));
    return pictures;
}
} // namespace tov::volunteer_looks

/*
 * Gives the minigames' builders their string ids, under which they can be found later. Nothing is
 * built here: RegisterGames hands over function pointers, and runs when the module's
 * registerResources hook is called.
 */
#include "game/Module.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/devov_ivavo/DevovIvavoScreen.h"
#include "game/minigames/devov_ivavo/OceanDeck.h"
#include "game/minigames/match3/DidoDurAduzivScreen.h"
#include "game/minigames/rivi_ver_oriv/RiviVerOrivScreen.h"
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"
#include "game/minigames/vizer_azi_vizor/VizerAziVizorScreen.h"
#include "game/minigames/vuvaz_ediri/VuvazEdiriScreen.h"
#include "game/minigames/zirov_uvodor/ZirovUvodorScreen.h"

namespace tov
{
namespace
{
void RegisterGames()
{
    minigame::Register("abeilles", bee::BuildVuvazEdiri);
    minigame::Register("vaz_urudeda", flyer::BuildVazUrudeda);
    // This game, like the ocean objects at the end, is registered by a function of its own instead
    // of a builder passed here.
    match3::RegisterDidoDurAduziv();
    minigame::Register("animaux", memory::BuildRiviVerOriv);
    minigame::Register("fruits", fruits::BuildZirovUvodor);
    minigame::Register("dechets", blocks::BuildVizerAziVizor);
    minigame::Register("devov_ivavo", ocean::BuildDevovIvavo);
    ocean::RegisterOceanObjects();
}
} // namespace

const Module MinigamesModule{.registerResources = RegisterGames};
} // namespace tov

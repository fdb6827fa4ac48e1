#include "game/Module.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/match3/DidoDurAduzivScreen.h"
#include "game/minigames/vuvaz_ediri/VuvazEdiriScreen.h"

namespace tov
{
namespace
{
void RegisterGames()
{
    minigame::Register("abeilles", bee::BuildVuvazEdiri);
    match3::RegisterDidoDurAduziv();
}
} // namespace

const Module MinigamesModule{.registerResources = RegisterGames};
} // namespace tov

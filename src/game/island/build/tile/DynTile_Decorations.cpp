/*
 * Turns a string of digits into models on a tile: a digit's place picks the slot, its value the
 * kind of decoration. The string is stored but the draws are not, so the same string can bring up
 * a different selection each time.
 */
#include "game/island/build/tile/DynTile_Decorations.h"

#include "core/Random.h"
#include "engine/render/model/Models.h"
#include "engine/scene/Template.h"

namespace tov
{
namespace
{
constexpr std::string_view Digits = "0123";
constexpr std::array<Vec3, 4> Slots{{{0.22f, 0, 0.19f}, {0.18f, 0, -0.23f}, {-0.22f, 0, -0.18f}, {-0.19f, 0, 0.23f}}};
// By digit: flowers are common, the odd find is rare.
constexpr std::array<int, 4> Chances{45, 35, 22, 9};
} // namespace

void DynTile_Decorations::CreateConfig()
{
    // Shuffling gives each kind exactly one slot, where separate draws could repeat a kind.
    std::string digits(Digits);
    random::Shuffle(digits);
    SetConfig(std::move(digits));
}

void DynTile_Decorations::SetConfig(std::string digits)
{
    _currentConfig = std::move(digits);
    const BuildScope scope;
    for (std::size_t slot = 0; slot < _currentConfig.size(); ++slot)
    {
        // In "2013" the first slot gets kind 2, whose chance of 22 means that it stays in 21 draws
        // of 100.
        const std::size_t kind = Digits.find(_currentConfig[slot]);
        if (slot >= Slots.size() || kind == std::string_view::npos)
        {
            log::Error("The tile {} has the malformed decorations \"{}\"", _manager->BDDKey, _currentConfig);
            return;
        }
        // Under an item they would grow through its floor. Most draws fail, so they come before anything is built.
        if (!_manager->IsGround() || !DynTile_RandomActivator::DrawStay(Chances[kind]))
            continue;
        const std::string model = fmt::format("island/decorations/{}_{}", _manager->CollectableRef->Biotope->ID, kind);
        // The draw has been made above. Left on, the component would draw a second time with its
        // own chance.
        LoadModel(*_parent, model).SetLocalPosition(Slots[slot]).Add<DynTile_RandomActivator>().RandomActivation =
            false;
    }
}

bool DynTile_RandomActivator::DrawStay(int chance)
{
    return random::Range(1, 101) < chance;
}

void DynTile_RandomActivator::OnStart()
{
    Object& object = GetObject();
    if (RandomActivation && !DrawStay(Chance))
        object.Destroy();
    if (RandomPos)
        object.SetLocalPosition({object.LocalPosition().x, random::Range(0.f, 0.01f), object.LocalPosition().z});
}
} // namespace tov

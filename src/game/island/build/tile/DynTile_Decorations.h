#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
// Strews a tile with flowers, tufts and pebbles: four slots, each with the decoration that its digit names.
class DynTile_Decorations : public TilePart
{
public:
    DynTile_Decorations(DynTile_Manager& tile, Object& parent) : TilePart(tile), _parent(parent) {}

    // Draws an order of the four digits.
    void CreateConfig();
    void SetConfig(std::string digits);
    const std::string& Config() const { return _currentConfig; }

private:
    Ref<Object> _parent;
    std::string _currentConfig;
};

// Keeps or destroys its object by chance, and lifts it a hair so that no two lie in one plane.
class DynTile_RandomActivator : public Component
{
public:
    static bool DrawStay(int chance);

    bool RandomPos = true;
    bool RandomActivation = true;
    // It stays when a draw from 1 to 100 is below this.
    int Chance = 50;

private:
    void OnStart() override;
};
} // namespace tov

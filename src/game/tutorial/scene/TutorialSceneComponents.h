#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// Turns a 3D object into a tap target of the island, for a fox icon or a step's target.
class Tutorial_CTA : public Component
{
public:
    Event<> OnClick;

private:
    void OnCreate() override;
    void HandleClick();
};

// Marks where the tutorial wants a tile, and goes once it is placed well.
class Tutorial_Placement : public Component
{
private:
    void OnEnable() override;
};

// The raccoon's seed pack, which stays on the island until the theft has been played. It is put away while the
// player builds, so that it does not float over the ground being built on.
class TutorialSeedPack : public Component
{
private:
    void OnStart() override;
    void OnEnable() override;
    // The player's tutorial is read after the island stands, so the pack waits for it to know whether it was stolen.
    Routine PutAwayOnceStolen();
    void ShowBag(bool shown);
};
} // namespace tov

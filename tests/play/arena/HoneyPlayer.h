/*
 * Plays one turn of the bee game per call: it taps a honey cell until no taps are left, or else
 * the pot while its pointing hand shows. Both kinds of tap go through one check for nearby bees.
 * Nothing is remembered between calls but the stage, which must outlive the player.
 */
#pragma once

#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeAnimal.h"
#include "game/minigames/vuvaz_ediri/MiniGame_BeeCell.h"
#include "support/Stage.h"

namespace tov
{
// Plays Vuvaz Ediri as an attentive person does: it takes 0.4 s to notice a cell, and waits for bees to pass.
class HoneyPlayer
{
public:
    explicit HoneyPlayer(test::Stage& stage) : _stage(stage) {}

    void operator()()
    {
        const Ref<bee::MiniGame_BeeCell> cell = FindCell(bee::BeeCellType::HONEY);
        if (cell)
        {
            _stage.Wait(0.4);
            // Game time passes inside the loop, so the cell, its remaining taps and the pause are
            // checked again before each tap.
            while (cell && cell->TapsLeft() > 0 && !MiniGame::GameInPause())
                TapUnlessStung(cell->GetObject());
        }
        else if (_stage.IsShown("Pot/PointingHand"))
        {
            _stage.Wait(0.4);
            if (const Object* pot = _stage.Find("PlayArea/Pot"))
                TapUnlessStung(*pot);
        }
    }

    // Null when the board has none.
    static bee::MiniGame_BeeCell* FindCell(bee::BeeCellType type)
    {
        for (bee::MiniGame_BeeCell* cell : World::Get().FindAll<bee::MiniGame_BeeCell>())
            if (cell->Type() == type)
                return cell;
        return nullptr;
    }

private:
    void TapUnlessStung(const Object& target)
    {
        const Vec2 point = test::Stage::PointOf(target);
        const auto isNear = [point](const bee::MiniGame_BeeAnimal* bee) {
            // A bee 30 across and 40 up is exactly 50 away and no longer holds the tap back.
            return glm::distance(test::Stage::PointOf(bee->GetObject()), point) < 50;
        };
        if (std::ranges::none_of(World::Get().FindAll<bee::MiniGame_BeeAnimal>(), isNear))
            _stage.TapAt(point);
        // Steps even when the tap was withheld; otherwise a loop waiting for a bee to pass would
        // stand still.
        _stage.Step(3);
    }

    test::Stage& _stage;
};
} // namespace tov

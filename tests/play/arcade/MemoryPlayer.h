/*
 * Gives the tests a scripted player that first notes the pets now showing and then taps at most
 * one open card per call, guided by the enlarged markers. What it has seen is kept between calls,
 * so it must be called while the pets show.
 */
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCell.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFillProgressionDisplay.h"
#include "support/Stage.h"

namespace tov::memory
{
// Plays Rivi ver Oriv with a good memory: it remembers the pets that show, and taps one that matches the enlarged
// marker after a moment's thought.
class MemoryPlayer
{
public:
    using Cell = MiniGame_MemoryCell;
    using Marker = MiniGame_MemoryCellFillProgressionDisplay;

    MemoryPlayer(test::Stage& stage, double reaction) : _stage(stage), _reaction(reaction) {}

    static std::vector<Cell*> Cards() { return World::Get().FindAll<Cell>(); }
    static bool ShowsPet(const Cell* card) { return card->_animalImage->GetObject().IsActive(); }
    static bool IsOpen(const Cell* card) { return card->_button->IsInteractable(); }

    void operator()()
    {
        // Pets are remembered by the slot of the card, and a later sighting in the same slot
        // replaces the earlier one.
        for (Cell* card : Cards())
            if (ShowsPet(card))
                _seen[card->Life().slot] = card->_animalImage->GetSprite();
        for (const Marker* marker : World::Get().FindAll<Marker>())
        {
            if (marker->GetObject().Scale().x < 1.1f)
                continue;
            for (Cell* card : Cards())
            {
                // A card whose pet was never seen gets an empty sprite here, which does not match
                // the pet of a marker.
                if (!IsOpen(card) || _seen[card->Life().slot] != marker->_petImage->GetSprite())
                    continue;
                // The point is worked out before the wait, so the card is not touched again after
                // time has passed.
                const Vec2 point = test::Stage::PointOf(card->GetObject());
                _stage.Wait(_reaction);
                _stage.TapAt(point);
                return;
            }
        }
        // Once the cards are gone their slots may serve new ones, and old memories would then
        // point to the wrong pets.
        if (Cards().empty())
            _seen.clear();
    }

private:
    test::Stage& _stage;
    double _reaction;
    std::map<std::uint32_t, SpritePtr> _seen;
};
} // namespace tov::memory

#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFill.h"

namespace tov
{
class Image;
}

namespace tov::memory
{
// The marker of one group: grey until its turn, pulsing while it is looked for, and coloured from then on.
class MiniGame_MemoryCellFillProgressionDisplay : public Component
{
public:
    void Deactive(SpritePtr pet, bool lerp);
    void Active(Color color);
    void Completed();

    Ref<Image> _fillImage;
    Ref<Image> _petImage;
    Ref<Image> _borderImage;
    Color _activeBorderColor;
    Color _unactiveFillColor;
    Color _unactiveBorderColor;

private:
    void StopTweens();
};

// The row of markers above the board, in the order in which the groups must be found.
class MiniGame_MemoryCellFillProgressionDisplayHolder : public Component
{
public:
    void Initialize(const std::vector<MiniGame_MemoryCellFill>& groups);
    // A group without a marker is skipped.
    void ActiveCellFillDisplay(size_t index, Color color);
    void CompletedCellFillDisplay(size_t index);

    std::vector<Ref<MiniGame_MemoryCellFillProgressionDisplay>> _cellFillDisplayList;

private:
    void OnCreate() override;
};
} // namespace tov::memory

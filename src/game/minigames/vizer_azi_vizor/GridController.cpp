/*
 * Builds the cells at the launch, answers which cell lies at a world position, and clears full
 * lines after a drop. Shapes look up their cells with SlotAt, hand their blocks over with Hold,
 * then call CheckForDestroyCondition. That check reduces the cells to colours for the line search,
 * whose indices lead back into the same list of slots.
 */
#include "game/minigames/vizer_azi_vizor/GridController.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/vizer_azi_vizor/Block.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/services/Analytics.h"

namespace tov::blocks
{
void Slot::Hold(Block& block)
{
    _block = block;
    // Reparenting moves the block out of its shape, which is destroyed once its blocks are placed.
    block.GetObject().SetParent(&GetObject()).SetLocalPosition({}).SetLocalEuler({});
    block.SetIdle();
    block.SetPlaced();
}

void GridController::OnCreate()
{
    if (ClaimInstance())
        BlockPuzzleManager::Instance()->OnInitGame.Add(*this, &GridController::Init);
}

void GridController::Init()
{
    const BlockPuzzleManager& game = *BlockPuzzleManager::Instance();
    // With 9 columns this is 4, so the cells run from 4 units left of the starting point to 4
    // units right of it.
    const int middleColumn = game.gridColumns / 2;
    GetObject().MoveBy(Vec3(-middleColumn, 0, 0));
    // The order matters: a cell's index must be row * gridColumns + column, as the line search
    // assumes.
    for (int row = 0; row < game.gridHRows; ++row)
        for (int column = 0; column < game.gridColumns; ++column)
            AddSlot(column, row);
    _gridBackground->SetActive(true);
}

void GridController::AddSlot(int column, int row)
{
    Object& cell = GetObject().AddChild(fmt::format("Slot_{}_{}", column, row)).SetLocalPosition(Vec3(column, -row, 0));
    auto& tile = cell.Add<SpriteRenderer>();
    tile._sprite = BlockPuzzleManager::Instance()->GridTileAsset;
    tile._order = -5;
    auto& slot = cell.Add<Slot>();
    // Rounded to whole numbers because SlotAt compares positions for exact equality.
    slot.worldPos = glm::round(Vec2(cell.Position()));
    _slots.push_back(slot);
}

Ref<Slot> GridController::SlotAt(Int2 worldPos) const
{
    const auto found = std::ranges::find_if(_slots, [=](const Ref<Slot>& slot) { return slot->worldPos == worldPos; });
    return found == _slots.end() ? nullptr : *found;
}

bool GridController::CheckForDestroyCondition()
{
    // A vanishing block counts as a gap, or the next drop would score its line again.
    std::vector<std::optional<Color>> colors;
    for (const Ref<Slot>& slot : _slots)
    {
        const Ref<Block> block = slot->GetBlock();
        colors.push_back(block && !block->IsVanishing() ? block->EffectsColor : std::nullopt);
    }

    BlockPuzzleManager& game = *BlockPuzzleManager::Instance();
    // All lines are found before any block starts to vanish, so a column and a row that cross both
    // count.
    const std::vector<GridLine> lines = FindCompleteLines(colors, game.gridColumns);
    if (lines.empty())
        return false;
    for (const GridLine& line : lines)
    {
        for (const int index : line.SlotsIndex)
            _slots[index]->GetBlock()->StartVanishing();
        CountLineInCombo();
        game.UpdateReservoirValue(game._reservoirLineBreakValue);
        LogAnalytics("VizerAziVizor_LineDestroy");
    }
    const LineTally tally = LineTally::Of(lines);
    game.UpdateScore(tally.event, {}, tally.blocks);
    return true;
}

void GridController::CountLineInCombo()
{
    ++_countBreakLineCombo;
    // Each line restarts the wait, so the bonus is paid once for the whole run. Three lines in one
    // drop end in a single AddBonus(3), after which the count is back at 0.
    _breakLineComboRoutine.Stop();
    _breakLineComboRoutine = After(BlockPuzzleManager::Instance()->_delayLosingCombo, [this] {
        BlockPuzzleManager::Instance()->AddBonus(std::exchange(_countBreakLineCombo, 0));
    });
}

void GridController::ResetGrid()
{
    if (MiniGame::GameInPause())
        return;
    for (const Ref<Slot>& slot : _slots)
        if (!slot->IsEmpty())
            slot->GetBlock()->StartVanishing();
    // The loss is reported with a count of 1, however many blocks go, even from an empty grid.
    BlockPuzzleManager::Instance()->UpdateScore(ScoringEvent::RESET_GRID,
                                                minigame::ScreenPositionOf(*_resetButtonTransform), 1);
}

void GridController::PlayParticuleSystemFromBlock(const Block& block)
{
    ParticleSettings settings = BlockPuzzleManager::Instance()->particleAtDestruction;
    // The block must have a colour here, as the optional is read without a check.
    settings.colors = {*block.EffectsColor};
    ParticleEmitter& burst = particles::PlayOnce(*GetObject().Parent(), block.GetObject().Position(), settings);
    burst._order = 20;
    MiniGame::GamePaused.Add(burst, &ParticleEmitter::Pause);
    MiniGame::GameResumed.Add(burst, &ParticleEmitter::Play);
}
} // namespace tov::blocks

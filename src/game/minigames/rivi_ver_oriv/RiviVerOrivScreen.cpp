/*
 * Builds the object tree of the game and wires it to the loader. Tune comes first, since
 * AddMarkers sizes its row by _cellFillList. The markers and the board are then placed around
 * BoardCenter, and references to them are stored in the loader, which needs them to deal its first
 * board. No card is built up front: BuildCard is handed over as the template that the loader
 * instantiates.
 */
#include "game/minigames/rivi_ver_oriv/RiviVerOrivScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCell.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFillProgressionDisplay.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellsTab.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryLoader.h"

namespace tov::memory
{
namespace
{
constexpr Vec2 BoardCenter{0, -40};

// The pets must fit the grid even after a fall, which adds one: the first stage has 9 cards for at
// most 5 + 1 pets. No stage asks for more groups than the four fills listed here, or for more
// groups than its fewest pets.
void Tune(MiniGame_MemoryLoader& game)
{
    using enum MiniGame_MemoryCellFill::CellFillType;
    game._cellFillList = {{Blue, palette::Sky, kit::SpriteNamed("rivi_ver_oriv/dog")},
                          {Green, palette::Grass, kit::SpriteNamed("rivi_ver_oriv/rabbit")},
                          {Rose, palette::Pink, kit::SpriteNamed("rivi_ver_oriv/cat")},
                          {Yellow, palette::Gold, kit::SpriteNamed("rivi_ver_oriv/parrot")}};
    // The grid, the fewest and the most pets, the fewest and the most groups.
    game._stageList = {
        {{3, 3}, 3, 5, 1, 2}, {{4, 4}, 4, 6, 1, 2}, {{4, 4}, 5, 7, 2, 3}, {{5, 5}, 5, 8, 2, 3}, {{5, 5}, 8, 12, 3, 4}};
    game._startingCellsDisappearanceSpeed = 1.7f;
    game._maxScore = 1000;
    game._simpleActionScore = 5;
    game._levelSucceedScore = 30;
    game._levelFailedScore = -20;
    game._multiScoreDifferenceMultiplicator = 0.4f;
    game.TuneBot("animaux");
}

// The pet is a child of the face, so it scales and shakes with it, while the button sits on the
// root, which those tweens leave alone.
void BuildCard(Object& object)
{
    const kit::Box root = object;
    auto& card = root.Add<MiniGame_MemoryCell>();
    card._button = root.Add<Button>();
    const auto face = root.Picture("Face", {});
    card._image = face;
    card._animalImage = face.Picture("Pet", {}).Cover({0.08f, 0.12f}, {0.92f, 0.96f});
    card._idleSprite = kit::SpriteNamed("rivi_ver_oriv/card_back");
    card._activeSprite = kit::SpriteNamed("rivi_ver_oriv/card_face");
    card._uncorrectSprite = kit::SpriteNamed("rivi_ver_oriv/card_wrong");
}

MiniGame_MemoryCellFillProgressionDisplay& AddMarker(kit::Box bar)
{
    const kit::Box root = bar.Area("Marker").Size(150, 150);
    auto& marker = root.Add<MiniGame_MemoryCellFillProgressionDisplay>();
    // The alpha from which the pulse of an active marker rises to 1.
    marker._activeBorderColor = palette::Orange.WithAlpha(0.35f);
    marker._unactiveBorderColor = palette::CreamLip;
    marker._unactiveFillColor = palette::Stone;
    marker._borderImage = root.Shape("Border", marker._unactiveBorderColor, Image::FullyRound).Stretch(-6);
    marker._fillImage = root.Shape("Fill", marker._unactiveFillColor, Image::FullyRound).Stretch(8);
    marker._petImage = root.Picture("Pet", {}).Stretch(12);
    return marker;
}

void AddMarkers(kit::Box area, MiniGame_MemoryLoader& game)
{
    // The centres are 630 apart; less half of each height, 110 and 490, this leaves 30 between
    // sign and board.
    const kit::Box sign = area.Panel("Markers").CenterOn(Align::Center, BoardCenter + Vec2(0, 630), {820, 220});
    const kit::Box row = sign.Row("Row", 40).Stretch();
    auto& bar = row.Add<MiniGame_MemoryCellFillProgressionDisplayHolder>();
    // One marker for each fill, which is the most groups a board can have.
    for (size_t index = 0; index < game._cellFillList.size(); ++index)
        bar._cellFillDisplayList.push_back(AddMarker(row));
    game._cellFillProgressionDisplayHolder = bar;
}

void AddBoard(kit::Box area, MiniGame_MemoryLoader& game)
{
    const kit::Box frame = area.Area("Board").CenterOn(Align::Center, BoardCenter, {980, 980});
    frame.Shape("Lip", palette::Wood, 64).Stretch({0, 16, 0, -16});
    frame.Shape("Rim", palette::Earth, 64);
    frame.Shape("Mat", palette::Cream, 44).Stretch(22);
    // Must hold nothing but cards, as the loader destroys its children between boards. Its width
    // also sets the size of the cards.
    game._cellsHolder = frame.Area("Cards").CenterOn(Align::Center, {}, {900, 900});
    game._cellsTab = frame.Add<MiniGame_MemoryCellsTab>();
    // The tab has to lay out the very object into which the loader puts the cards.
    game._cellsTab->_grid = game._cellsHolder;
    game._cellTemplate = BuildCard;
}
} // namespace

void BuildRiviVerOriv(Object& object)
{
    auto& game = object.Add<MiniGame_MemoryLoader>();
    Tune(game);

    const minigame::Canvas screen = minigame::AddCanvas(object);
    game.UICanvas = screen.canvas;
    minigame::AddSoloGoal(screen);
    AddMarkers(screen.playArea, game);
    AddBoard(screen.playArea, game);
}
} // namespace tov::memory

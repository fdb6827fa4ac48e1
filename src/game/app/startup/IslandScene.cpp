/*
 * Lays out the shared places of the island's main interface on a single canvas: a column down each
 * side and three areas along the bottom, which other builders then fill.
 */
#include "game/app/startup/IslandScene.h"

#include "engine/ui/KeepClear.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"

namespace tov
{
// Members are initialised in the order the header declares them, so mainUi has to stay declared
// ahead of the five boxes made from it. The right-hand places mirror the left by the sign of their
// x offset.
IslandScene::IslandScene(Object& root)
    : root(root), manager(root.AddChild("SceneManager").Add<IslandBuilder_SceneManager>()),
      mainUi(kit::Screen(root, "MainUI", kit::order::Hud)),
      leftButtons(mainUi.Column("LeftButtons", 30).Pin(Align::TopLeft, {36, -210}, {132, 900})),
      rightButtons(mainUi.Column("RightButtons", 30).Pin(Align::TopRight, {-36, -210}, {132, 900})),
      bottomLeft(mainUi.Area("BottomLeft").Pin(Align::BottomLeft, {50, 60}, {190, 194})),
      bottomCenter(mainUi.Area("BottomCenter").Pin(Align::Bottom, {0, 60}, {500, 194})),
      bottomRight(mainUi.Area("BottomRight").Pin(Align::BottomRight, {-50, 60}, {190, 194}))
{
    // The icons over the island's items move out from under these.
    for (const kit::Box& place : {leftButtons, rightButtons, bottomLeft, bottomCenter, bottomRight})
        place.Root().Add<KeepClear>();
}
} // namespace tov

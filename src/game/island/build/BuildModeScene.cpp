/*
 * Assembles the build mode under one object and wires its parts together. AddBuildMode first
 * creates the components, because the helpers after it reach through the manager's references to
 * them; then come the tile spawner, the controls, and the screens of the tool bar and the
 * inventory. Several parts share one button, so that one can show or hide what another also refers
 * to. The ground overlay and the camera come from the world and are only linked here.
 */
#include "game/island/build/BuildModeScene.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/startup/IslandScene.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Generator.h"
#include "game/island/build/BuildMode_Grid.h"
#include "game/island/build/BuildMode_ImpactGlobal.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/world/ResourcesTemplateManager.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

// What the colours of the ground under a selected item mean.
void AddLegend(const kit::Box& parent)
{
    // The legend borrows the component that opens and closes a panel with two buttons; that
    // component closes the panel when it starts.
    auto& legend = parent.Add<Builder_Inventory>();
    // Both buttons sit on the same spot, since only one of them shows at a time.
    const Vec2 place(-36, -400);
    legend._inventoryOpenButton = parent.IconButton("OpenLegend", "build/grid").Pin(Align::TopRight, place);
    legend._inventoryCloseButton = parent.IconButton("CloseLegend", "ui/close", Tone::Red).Pin(Align::TopRight, place);
    // The size fits exactly three entries: 30 + 560 + 30 = 620 across, and 24 + 3 * 80 + 2 * 8 +
    // 40 = 320 down. A fourth entry needs a taller panel.
    const kit::Box panel = parent.Panel("Legend")
                               .AsGrid({560, 80}, Vec2(8), {30, 24, 30, 40})
                               .Pin(Align::TopRight, {-190, place.y}, {620, 320});
    legend._gridGO = panel;
    const std::pair<Color, const char*> entries[] = {{palette::Grass, "p_build_legend_free"},
                                                     {palette::Gold, "p_build_legend_moving"},
                                                     {palette::Red, "p_build_legend_taken"}};
    for (const auto& [color, textId] : entries)
    {
        const kit::Box row = panel.Area("Entry");
        row.Shape("Swatch", color, 16).Pin(Align::Left, {0, 0}, {64, 64});
        // The text starts 22 past the swatch, which is 64 wide.
        row.Label("Text", Style::Body, textId).Stretch({86, 0, 0, 0}).Aligned(Align::Left);
    }
}

// What greets the player in build mode, until an item is picked.
kit::Box AddIndications(const kit::Box& screen, Object& root)
{
    // The hint, the guide's button and the legend share this parent, so the grid can show or hide
    // them all by switching one object.
    const kit::Box indications = screen.Area("Indications");
    const auto hint = indications.Panel("Hint").Pin(Align::Top, {0, -40}, {1000, 170});
    hint.Icon("Hand", "ui/hand", 110).Pin(Align::Left, {34, 6});
    hint.Label("Text", Style::Body, "p_build_hint").Stretch({170, 10, 30, 26}).Aligned(Align::Left);
    hint.Add<kit::PopIn>();

    // The guide hangs from the root and not from the indications, so hiding them does not hide a
    // guide that is open.
    BuildMode_ImpactGlobal& guide = AddBuildGuide(root);
    indications.IconButton("Guide", "ui/help").Pin(Align::TopRight, {-36, -240}).OnClick(guide, [&guide] {
        guide._popupGO->SetActive(true);
    });
    AddLegend(indications);
    return indications;
}

void AddControls(IslandScene& scene, BuildMode_Manager& build)
{
    BuildMode_Interactions& interactions = *build._interactions;
    BuildMode_Grid& grid = *build._grid;
    interactions.MainUI = scene.mainUi;
    const auto open =
        scene.bottomLeft.IconButton("Build", "ui/hammer", Tone::Blue, "p_build_open").Id("build_open_button");
    // The grid switches this button off while it is shown and on again when hidden; the
    // interactions hold the same button.
    interactions._openBuildMode_Button = open;
    grid._openBuildMode_Button = open;

    const kit::Box screen = kit::Screen(build.GetObject(), "BuildControls", kit::order::Hud + 10);
    // The caption starts with the same text id that ShowGrid sets again at each opening.
    const auto close = screen.IconButton("Close", "ui/close", Tone::Red, BuildMode_Grid::TR_CLOSE_BUTTON_TEXT)
                           .Pin(Align::BottomLeft, {50, 60})
                           .Id("build_close_button");
    interactions._closeBuildMode_Button = close;
    grid._closeBuildMode_Button = close;
    // The grid needs the label inside the button, not the button, to set its text.
    grid._closeButtonText = kit::ButtonLook::Of(*close)._caption;

    const auto inventory = screen.Button("OpenInventory", "p_build_inventory", "build/crate", Tone::Orange)
                               .Pin(Align::Bottom, {0, 60}, {500, 194})
                               .Id("build_inventory_button")
                               .OnClick(interactions, &BuildMode_Interactions::HandleClicOnOpenInventory);
    kit::ButtonLook::Of(*inventory)._icon->GetRect().SetSize(120, 120);
    kit::ButtonLook::Of(*inventory)._caption->SetFontSize(68);
    grid._openInventory_Button = inventory;
    // The tool bar and the grid refer to one and the same inventory button, so a change of its
    // state by either affects both.
    build._toolBar->_openInventoryEditModeButton = inventory;
    // The grid hides its objects as soon as it starts and does not test them for null, so this and
    // the other references must be set before then.
    grid._editModeIndications = AddIndications(screen, build.GetObject());

    // Above the tutorial's veil.
    interactions._tutorialAutoCompleteButton =
        kit::Screen(build.GetObject(), "BuildHelp", kit::order::Tutorial + 50)
            .Button("AutoComplete", "p_build_auto_complete", "ui/sparkle", Tone::Violet)
            .Pin(Align::Bottom, {0, 280}, {620, 136})
            .Hidden();
}

void AddSpawner(BuildMode_Manager& build, Object& scene)
{
    auto& spawner = build.GetObject().Add<BuildMode_TileSpawner>();
    build._tileSpawner = spawner;
    build.GetObject().Add<ResourcesTemplateManager>();
    spawner._tileTemplate = BuildTile;
    // The tiles hang from the island's root, beside the build mode's object, so switching that
    // object off leaves them in place.
    spawner._spawner = scene.AddChild("Tiles");

    const auto alert = kit::Screen(build.GetObject(), "ZoneAlert", kit::order::Panel + 20)
                           .Panel("Alert")
                           .Pin(Align::Center, {0, 70}, {920, 190})
                           .Hidden();
    alert.Icon("Icon", "build/buoy", 130).Pin(Align::Left, {30, 6});
    alert.Label("Text", Style::Heading, "p_build_outside_zone").Stretch({180, 10, 30, 26});
    // The alert lies over the middle of the screen; without this it would catch presses meant for
    // what is under it.
    alert.GetGroup()._blocksRays = false;
    spawner._alertPanel = alert;
    // The spawner gets the group as well as the panel, so it can reach the alert's group settings
    // without looking them up.
    spawner._alertPanel_CanvasGroup = alert.GetGroup();
}
} // namespace

BuildMode_Manager& AddBuildMode(IslandScene& scene, const IslandWorld& world)
{
    Object& root = scene.root.AddChild("BuildMode");
    // The manager comes first because it holds the references through which the other parts are
    // wired.
    auto& build = root.Add<BuildMode_Manager>();
    build._generator = root.Add<BuildMode_Generator>();
    build._toolBar = root.Add<BuildMode_ToolBar>();
    build._inventory = root.Add<BuildMode_Inventory>();
    build._interactions = root.Add<BuildMode_Interactions>();
    build._grid = root.Add<BuildMode_Grid>();
    build._grid->_grid = world.gridOverlay;
    build._cameraMover = root.Add<BuildMode_CameraMover>();
    build._cameraMover->_camera = world.camera.GetObject();
    // Replaces the mover's default, so a move home ends at the island's own home view.
    build._cameraMover->_startPosition = HomeCameraPosition;

    AddSpawner(build, scene.root);
    AddControls(scene, build);
    BuildToolBarScreen(root, *build._toolBar, *build._interactions);
    BuildInventoryScreen(root, *build._inventory, *build._interactions);
    return build;
}
} // namespace tov

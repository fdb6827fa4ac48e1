/*
 * Builds the zones of the island from a table of plans. For each plan it adds a buoy with some
 * mist and a grid under the world's overlay, and hands them with the zone's area to Zones_Manager
 * as one site. The manager also gets the grid materials, the confetti, the touch camera and the
 * buy panel, whose texts it can then fill. A tap on a buoy goes through its Zones_Balise to the
 * same manager.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/input/PanZoomCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Pressable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/zones/BuoyController.h"
#include "game/island/zones/Zones_Manager.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"

namespace tov
{
namespace
{
using kit::Style;

// A zone's first and last cells, and where its buoy floats: on the side that faces the zones before it.
struct ZonePlan
{
    // Both corners belong to the zone: from {-12, -42} to {12, -20} it is 25 cells by 23. The
    // second number runs along the world's z.
    Int2 first;
    Int2 last;
    Vec2 buoy;
};

// The sites take the order of this table, and the first entry is the one that gets no mist.
constexpr ZonePlan ZonePlans[] = {
    {{-12, -42}, {12, -20}, {0, -41}},   {{-12, -19}, {12, -6}, {-3, -17}}, {{13, -42}, {25, -6}, {14, -27}},
    {{-25, -42}, {-13, -6}, {-14, -27}}, {{-25, -5}, {25, 8}, {0, -4}},
};

// Drags test the positions between cells too, so neighbouring zones must all but touch.
constexpr float CellReach = 0.499f;

Object& AddGrid(Object& overlay, const ZonePlan& plan)
{
    // The first shape draws the lines along z, the second those along x, each repeated one step
    // apart and once more than there are cells, to close the far edge. A zone of 25 by 23 cells
    // gets 26 lines of length 23 and 24 lines of length 25. Doubled braces come out of the
    // formatting as single ones.
    constexpr auto Recipe = R"({{"color": "white", "shadow": false, "shapes": [
        {{"plane": [0.04,{1}], "at": [0,0,{3}], "repeat": [{4},1,0,0]}},
        {{"plane": [{0},0.05], "at": [{2},0,0], "repeat": [{5},0,0,1]}}]}})";
    const Int2 size = plan.last - plan.first + 1;
    const std::string recipe = fmt::format(Recipe, size.x, size.y, size.x / 2.f, size.y / 2.f, size.x + 1, size.y + 1);
    // Cells are centred on whole numbers, so the grid starts half a cell before the first one. The
    // slight lift keeps its lines from flickering against the tile tops.
    Object& grid =
        overlay.AddChild("Zone").SetPosition({plan.first.x - 0.5f, GroundHeight + 0.015f, plan.first.y - 0.5f});
    AttachModel(grid, Models::Get().Build(Value::Parse(recipe)));
    return grid;
}

Template OneShot(ParticleSettings settings)
{
    settings.playsWhenShown = true;
    // The settings are captured by value, so the template can be used long after this call. Each
    // object made from it removes itself, so whoever instantiates it has nothing to clean up.
    return [settings](Object& object) { object.Add<ParticleEmitter>(settings)._destroysObjectWhenDone = true; };
}

void AddBuoy(Object& anchor)
{
    Object& balise = anchor.AddChild("Balise");
    // The clips below move this part by its name, so the name must match theirs. The collider sits
    // on the parent and stays in place while the body bobs, and the sign rides along as a child.
    Object& body = LoadModel(balise, "island/buoy").SetName("Body");
    // It stands upright on the mast whatever the swell, and turns with the camera.
    Object& board = body.AddChild("Sign").SetLocalPosition({0, 3.1f, 0});
    board.Add<UILookAtCamera>();
    auto& sign = board.Add<SpriteRenderer>();
    sign._sprite = kit::SpriteNamed("build/zone_sign");
    // Reaches from the surface to 4 above it, and so takes in the sign at 3.1 too.
    balise.Add<BoxCollider>(Vec3(2.2f, 4, 2.2f), Vec3(0, 2, 0))._isTrigger = true;
    balise.Add<Pressable>().Clicked.Add(balise.Add<Zones_Balise>(), &Zones_Balise::ClicOnBalise);

    // Deep enough to take the sign under as well, from 3.1 above the surface to 1.4 below it.
    const Vec3 sunk(0, -4.5f, 0);
    auto& buoy = balise.Add<BuoyController>();
    buoy._sign = sign.GetObject();
    buoy._particuleSplashWater = OneShot(particles::Splash(palette::White));
    // The rise overshoots by 0.3 at 1 second, when the default splash comes, and settles at 1.3.
    // The sinking takes 1.2 seconds and must end before BuoyController switches the object off,
    // which is after 1.3 by default.
    buoy._animator =
        balise.Add<Animator>()
            .Add("idle", Clip::Looping(3).Bob("Body", {0, 0.07f, 0}).Sway("Body", {0, 0, 5}, 1, 0.25f))
            .AddOneShot("appear", Clip::Once(1.3f).Move("Body", {{0, sunk}, {1, {0, 0.3f, 0}}, {1.3f, {}}}))
            .Add("disappear", Clip::Once(1.2f).Move("Body", {{0, {}}, {1.2f, sunk, Ease::InBack}}));
}

// Only a few wisps, since it stays when the zone is bought.
Object& AddFog(Object& parent, const ZonePlan& plan)
{
    Object& fog = parent.AddChild("Fog");
    AddBuoy(fog.AddChild("Anchor").SetPosition({plan.buoy.x, SeaLevel, plan.buoy.y}));
    // Compares addresses, so the plan must be the table's own entry: a copy of the first one would
    // get mist.
    if (&plan == ZonePlans)
        return fog;
    const Vec2 middle = Vec2(plan.first + plan.last) / 2.f;
    // The mist is spread over less than the zone, since its wisps are 7 to 10 in size and reach
    // further. For the second zone this gives 16.8 by 9.1 round the middle (0, -12.5).
    const Vec2 size = Vec2(plan.last - plan.first) * 0.7f;
    ParticleSettings wisps = particles::Motes(palette::White.WithAlpha(0.08f), {size.x, 0, size.y}, 0.4f);
    wisps.size = {7, 10};
    wisps.lifetime = {8, 12};
    wisps.speed = {0.03f, 0.1f};
    particles::Add(fog, "Mist", wisps).GetObject().SetPosition({middle.x, SeaLevel + 3.5f, middle.y});
    return fog;
}

void AddBuyPanel(Zones_Manager& zones)
{
    const kit::PopupFrame frame =
        kit::Dialog(zones.GetObject(), "ZonePanel", "p_zone_title", {.tone = kit::Tone::Blue});
    zones._zonePanel = frame.canvas;
    // Only hides the panel, so the texts and the button that the manager refers to stay valid for
    // the next opening.
    kit::AddCloseButton(frame).OnClick(zones, [&zones] { zones._zonePanel->SetActive(false); });
    frame.Picture("Picture", "build/new_zone").Height(300);
    frame.Label("Text", Style::Body, "p_zone_text");

    const kit::Box terms = frame.Row("Terms", 24);
    // Adds a card with a title and an amount beside an icon, and yields the amount, whose text
    // changes with the zone.
    const auto addTerm = [&](const char* name, const char* titleId, const char* icon) {
        const auto card = terms.Card(name).Height(200).Flexible();
        card.Label("Title", Style::Note, titleId).Dock(Edge::Top, 60, {10, 14});
        const auto amount = card.Amount("Amount", icon, Style::Number, 92).Dock(Edge::Bottom, 100, {10, 24});
        amount->SetFontSize(72);
        return amount;
    };
    zones._levelText = addTerm("Level", "p_zone_level", "ui/xp");
    const auto price = addTerm("Price", "p_zone_price", "ui/ticket");
    price.Root().Require<Layout>().SetReversed();
    zones._priveText = price;
    zones._refusalText = frame.Label("Refusal", Style::Warning);
    zones._buyBtn = frame.Button("Buy", "p_zone_buy");
}
} // namespace

Zones_Manager& AddZones(Object& scene, const IslandWorld& world)
{
    Object& root = scene.AddChild("Zones");
    auto& zones = root.Add<Zones_Manager>();
    for (const ZonePlan& plan : ZonePlans)
    {
        // The first zone ends at z -19.501 and the second starts at -19.499, so they never overlap
        // and a dragged tile finds almost no gap between them.
        const Box2 area{Vec2(plan.first) - CellReach, Vec2(plan.last) + CellReach};
        zones._sites.push_back({area, AddFog(root, plan), AddGrid(world.gridOverlay, plan)});
    }
    zones._gridOn = MakeMaterial({.tint = palette::White.WithAlpha(0.5f), .unlit = true});
    zones._gridOff = MakeMaterial({.tint = palette::Night.WithAlpha(0.2f), .unlit = true});
    zones._particuleOpenZoneTemplate =
        OneShot(particles::Confetti({palette::Gold, palette::Pink, palette::White, palette::Green}));
    zones._touchCamera = world.touchCamera;
    AddBuyPanel(zones);
    return zones;
}
} // namespace tov

/*
 * Builds everything behind and around the flight path: sky, clouds, the parallax rows of each
 * theme, and the solid ceiling and floor. AddRow is the shared core, which makes a pool and its
 * evenly spaced pieces while a callback gives each piece its look. Theme rows have fixed art and
 * start hidden, grouped by theme in the manager. Sky, clouds and walls exist once and have their
 * sprites swapped by a background selector instead.
 */
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"

namespace tov::flyer
{
namespace
{
using Manager = MiniGames_VazUrudedaManager;

// Rows begin behind the origin, so that the view is already filled when the level starts.
constexpr float RowStart = -8;
// Tiles lie a little over each other, so that no seam shows.
constexpr float TileOverlap = -0.04f;
constexpr float WallTileWidth = 4;
constexpr float WallThickness = 4;

struct Theme
{
    LevelBackgrounds id;
    // Its folder under content/sprites/vaz_urudeda.
    const char* folder;
    // What drifts through the air, and how fast it sinks.
    Color weatherColor;
    // A negative value makes the weather rise, as on the volcano and the tropical islands.
    float weatherFall;
    float weatherRate;
};

// In the order of LevelBackgrounds.
constexpr Theme Themes[] = {{LevelBackgrounds::Ecovillage, "village", palette::Pink, 0.5f, 3},
                            {LevelBackgrounds::TropicalIslands, "tropics", palette::White, -0.2f, 2},
                            {LevelBackgrounds::Winterland, "winter", palette::White, 1, 16},
                            {LevelBackgrounds::Volcan, "volcano", palette::Gold, -0.9f, 8},
                            {LevelBackgrounds::Savanna, "savanna", palette::Cream, 0.15f, 3}};

// The defaults describe a row of four wide tiles with a fixed overlap. Rows with loose pieces
// override the offsets.
struct RowPlan
{
    std::string name;
    float height = 0;
    float parallax = 0;
    float pieceWidth = 8;
    int pieces = 4;
    float minOffset = TileOverlap;
    float maxOffset = TileOverlap;
};

SpritePtr ThemeArt(const Theme& theme, std::string_view name)
{
    return Art(fmt::format("{}/{}", theme.folder, name));
}

// The builder is given each piece, and its number in the row.
MiniGames_VazUrudedaBackgroundPool& AddRow(Manager& game, Object& parent, const RowPlan& plan,
                                           const std::function<RepeatingPiece&(Object&, int)>& buildPiece)
{
    // The row's own x is overwritten by the pool as the camera moves, so only its height matters
    // here.
    Object& row = parent.AddChild(plan.name).SetLocalPosition({0, plan.height, 0});
    auto& pool = row.Add<MiniGames_VazUrudedaBackgroundPool>();
    pool.gameManager = game;
    pool.parallax = plan.parallax;
    pool.minOffset = plan.minOffset;
    pool.maxOffset = plan.maxOffset;

    // The first layout uses the mean gap, and random gaps appear only as pieces are recycled. For
    // the Near row this gives 2.8 + (-0.2 + 1.8) / 2 = 3.6 between pieces.
    const float pitch = plan.pieceWidth + (plan.minOffset + plan.maxOffset) / 2;
    for (int index = 0; index < plan.pieces; ++index)
    {
        Object& piece = row.AddChild("Piece").SetLocalPosition({RowStart + pitch * static_cast<float>(index), 0, 0});
        // The camera is copied into each piece here, so the manager's gameCamera must be set
        // before any scenery is built.
        buildPiece(piece, index).gameCamera = game.gameCamera;
    }
    return pool;
}

RepeatingPiece& MakeSpritePiece(Object& piece, SpritePtr sprite, int drawOrder)
{
    auto& renderer = piece.Add<SpriteRenderer>();
    renderer._sprite = std::move(sprite);
    renderer._order = drawOrder;
    return piece.Add<MiniGames_VazUrudedaRepeatingBackground>();
}

RepeatingPiece& MakeWeatherPiece(Object& piece, const Theme& theme)
{
    // The sign of the fall goes into the direction and its size into the speed. A fall of -0.9
    // gives an upward direction and speeds from 0.54 to 1.17; a negative speed would turn the
    // particles round again.
    const float fall = std::abs(theme.weatherFall);
    auto& emitter =
        piece.Add<ParticleEmitter>(ParticleSettings{.rate = theme.weatherRate,
                                                    .looping = true,
                                                    .playsWhenShown = true,
                                                    .area = {8, 11, 0},
                                                    .direction = Normalized(Vec3(-0.2f, -theme.weatherFall, 0)),
                                                    .coneDegrees = 25,
                                                    .flat = true,
                                                    .lifetime = {2.5f, 4},
                                                    .speed = {fall * 0.6f, fall * 1.3f},
                                                    .size = {0.07f, 0.16f},
                                                    .colors = {theme.weatherColor},
                                                    .opacityOverLife = {{0, 0}, {0.2f, 0.9f}, {0.7f, 0.9f}, {1, 0}}});
    emitter._order = order::Weather;
    return piece.Add<MiniGames_VazUrudedaRepeatingVFX>();
}

void AddSmoke(Object& volcano)
{
    const SpritePtr smoke = Art("volcano/smoke");
    AddSprite(volcano, "Smoke", smoke, order::Smoke, {-0.85f, 6.75f})
        .GetObject()
        .Add<MiniGames_VazUrudedaVolcanoSmoke>()
        .period = 3;
}

// Adds the four rows of one theme. The further back a row lies, the larger its parallax, so the
// Far row passes most slowly.
void AddTheme(Manager& game, const Theme& theme)
{
    const auto addRow = [&](const RowPlan& plan, const auto& buildPiece) {
        // All themes are built up front but hidden, and the list per theme lets one of them be
        // shown as a whole.
        Object& row = AddRow(game, *game.backgroundsParent, plan, buildPiece).GetObject().SetActive(false);
        game.themeBackgrounds[theme.id].push_back(row);
    };
    // The rows start slightly below the floor's inner edge, so that no gap opens between them and
    // the floor.
    constexpr float Ground = -WallDistance - 0.3f;

    addRow({.name = "Far", .height = Ground, .parallax = 0.82f}, [&](Object& piece, int) -> RepeatingPiece& {
        if (theme.id == LevelBackgrounds::Volcan)
            AddSmoke(piece);
        return MakeSpritePiece(piece, ThemeArt(theme, "far"), order::Far);
    });
    addRow({.name = "Middle", .height = Ground, .parallax = 0.58f}, [&](Object& piece, int) -> RepeatingPiece& {
        return MakeSpritePiece(piece, ThemeArt(theme, "middle"), order::Middle);
    });
    addRow({.name = "Near",
            .height = Ground,
            .parallax = 0.22f,
            .pieceWidth = 2.8f,
            .pieces = 9,
            .minOffset = -0.2f,
            .maxOffset = 1.8f},
           [&](Object& piece, int index) -> RepeatingPiece& {
               // Nine pieces take the three pictures in turn. As nine is a multiple of three, the
               // pattern carries on unbroken when pieces are recycled.
               return MakeSpritePiece(piece, ThemeArt(theme, fmt::format("near_{}", index % 3)), order::Near);
           });
    addRow({.name = "Weather", .parallax = 0.2f},
           [&](Object& piece, int) -> RepeatingPiece& { return MakeWeatherPiece(piece, theme); });
}

// The object must already have a SpriteRenderer, so this has to come after the sprite is made.
MiniGames_VazUrudedaBackgroundSelector& FollowTheme(Manager& game, Object& object, std::string_view art)
{
    auto& selector = object.Add<MiniGames_VazUrudedaBackgroundSelector>();
    selector.gameManager = game;
    selector.spriteRenderer = object.Require<SpriteRenderer>();
    // The selector indexes this list by the numeric value of LevelBackgrounds. The empty first
    // slot shifts the themes by one, so value 0 shows no picture and value 1 shows the first entry
    // of Themes.
    selector.backgrounds = {nullptr};
    for (const Theme& theme : Themes)
        selector.backgrounds.push_back(ThemeArt(theme, art));
    return selector;
}

// The side is 1 for the ceiling and -1 for the floor.
MiniGames_VazUrudedaBackgroundPool& AddWall(Manager& game, const std::string& art, float side)
{
    // Parallax stays 0, which keeps the walls and their colliders fixed in the world while the
    // camera passes.
    const RowPlan plan{.name = art, .height = side * WallDistance, .pieceWidth = WallTileWidth, .pieces = 8};
    return AddRow(game, *game.level, plan, [&](Object& piece, int) -> RepeatingPiece& {
        RepeatingPiece& made = MakeSpritePiece(piece.SetTag(constants::wallsTag), nullptr, order::Walls);
        // The box is pushed outwards by half its thickness, so its inner face lies exactly on the
        // row's line. For the floor, with side -1, the offset is -2 and the box reaches from the
        // line to 4 below it.
        piece.Add<BoxCollider2D>(Vec2(WallTileWidth, WallThickness), Vec2(0, side * WallThickness / 2))._bounce = 0.55f;
        FollowTheme(game, piece, art);
        return made;
    });
}

void AddClouds(Manager& game)
{
    const RowPlan plan{.name = "Clouds",
                       .height = 2.6f,
                       .parallax = 0.9f,
                       .pieceWidth = 3,
                       .pieces = 6,
                       .minOffset = 0.2f,
                       .maxOffset = 1.6f};
    AddRow(game, *game.level, plan, [&](Object& piece, int index) -> RepeatingPiece& {
        // Three heights and two sizes combine without repeating over the six clouds. Recycling
        // changes only x, so each cloud keeps its height.
        constexpr float Heights[] = {0.9f, -0.5f, 0.5f};
        piece.MoveBy({0, Heights[index % 3], 0}).SetScale(index % 2 == 0 ? 1 : 0.7f);
        RepeatingPiece& made = MakeSpritePiece(piece, nullptr, order::Clouds);
        FollowTheme(game, piece, "cloud");
        return made;
    });
}
} // namespace

// The camera container must exist before this runs, as the sky hangs from it and so follows the
// camera without a pool.
void AddScenery(Manager& game)
{
    // These two parents come first because the clouds, theme rows and walls are attached to them
    // below.
    game.level = game.GetObject().AddChild("Scenery");
    game.backgroundsParent = game.level->AddChild("Themes");
    game.skyBackground =
        FollowTheme(game, AddSprite(*game.cameraContainer, "Sky", nullptr, order::Sky).GetObject(), "sky");
    AddClouds(game);
    for (const Theme& theme : Themes)
        AddTheme(game, theme);
    game.topFloorPool = AddWall(game, "ceiling", 1);
    game.bottomFloorPool = AddWall(game, "floor", -1);
}
} // namespace tov::flyer

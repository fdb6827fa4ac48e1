/*
 * Lays out a level's hoops from left to right, drawing lane, gap, size and kind from the chances
 * in the level asset. One HoopRow lives for the whole level, because each hoop depends on the lane
 * and position of the one before. AddHoop draws the place, may add a heart, and then hands over to
 * the end, tutorial or ordinary hoop. All of these go through Create, which registers the hoop
 * with the manager.
 */
#include "game/minigames/vaz_urudeda/world/HoopRow.h"

#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
namespace
{
// Lanes count from 1, which leaves 0 free to mean that no lane has been drawn or barred.
constexpr size_t FirstLane = 1;
constexpr size_t MiddleLane = 4;
constexpr size_t LastLane = 7;
constexpr float RunUp = 10;
constexpr float TutorialAdvance = 6;
constexpr float SmallestTilt = 15;
constexpr int FirstHeartHoop = 15;
constexpr int LastHeartHoop = 23;

// Lays one level's hoops out, from the first to the end hoop.
class HoopRow
{
public:
    // Besides filling the pickers, this moves the game's own spawn markers to the run-up distance
    // ahead of the bee. Their heights stay as they are, since those define the lanes.
    explicit HoopRow(MiniGames_VazUrudedaManager& game) : _game(game), _level(game.Level()), _templates(game.templates)
    {
        const float startX = game.player->GetObject().Position().x + RunUp;
        for (size_t lane = FirstLane; lane <= LastLane; ++lane)
        {
            game.spawnPoints.at(lane)->MoveBy({startX - Marker(lane).x, 0, 0});
            _lanes.Add(lane, _level.spawnPosition[lane]);
        }

        _gaps.Add(constants::shortDistance, _level.shortDistanceChance);
        _gaps.Add(constants::normalDistance, _level.normalDistanceChance);
        _gaps.Add(constants::mediumDistance, _level.mediumDistanceChance);
        _gaps.Add(constants::farthestDistance, _level.farthestDistanceChance);

        _sizes.Add(HoopSize::VeryNarrow, _level.veryNarrowHoopChance);
        _sizes.Add(HoopSize::Narrow, _level.narrowHoopChance);
        _sizes.Add(HoopSize::Normal, _level.normalHoopChance);
        _sizes.Add(HoopSize::Wide, _level.wideHoopChance);
    }

    // Hoops must be added in index order, as each one after the first is placed from the last one
    // in allHoopsInLevel.
    void AddHoop(int index)
    {
        const float gap = _gaps.Draw();
        // The lane is drawn before the marker is read, because Marker takes its height from _lane.
        DrawLane();
        Vec3 place = Marker(_lane);
        if (index > 0)
            place.x = _game.allHoopsInLevel.back()->GetObject().Position().x + gap;
        MaybeAddHeart(index, place);

        // The end hoop is tested first, so a level with a single hoop gets the end hoop even if it
        // has a tutorial.
        if (index == _level.objectiveHoopsNb - 1)
            AddEndHoop(place.x);
        else if (index == 0 && _level.HasTutorial())
            AddTutorialHoop();
        else
            AddDrawnHoop(index, place);
    }

private:
    using Hoop = MiniGames_VazUrudedaHoop;

    Vec3 Marker(size_t lane) const { return _game.spawnPoints.at(lane)->Position(); }

    // The row never jumps from one outer lane to the other.
    void DrawLane()
    {
        // After lane 1, lane 7 is barred, and the other way round. The loop can still finish,
        // because an outer lane is only ever reached by a draw and can therefore be drawn again.
        const size_t barred = _lane == FirstLane ? LastLane : _lane == LastLane ? FirstLane : 0;
        do
            _lane = _lanes.Draw();
        while (_lane == barred);
    }

    void MaybeAddHeart(int index, Vec3 place) const
    {
        // The last hoop never gets a heart. With 20 hoops, hearts may appear at indexes 15 to 18,
        // and with 16 hoops at none.
        if (index < FirstHeartHoop || index > std::min(_level.objectiveHoopsNb - 2, LastHeartHoop))
            return;
        // The heart sits just before the hoop, above its lane for even indexes and below it for
        // odd ones.
        if (Roll(_level.heartChance))
            Instantiate(_templates.bonusHeartTemplate, _game.GetObject(), "Heart")
                .SetPosition(place + Vec3(-1, index % 2 == 0 ? 1 : -1, 0));
    }

    void AddEndHoop(float x)
    {
        // The end hoop stands at the middle height whatever lane was drawn.
        Hoop& hoop = Create(_templates.endHoopTemplate, {x, Marker(MiddleLane).y, 0});
        // Shifting by half the width keeps a wide hoop from eating into the gap before it.
        hoop.GetObject().MoveBy({hoop.Width() / 2, 0, 0});
        hoop.GetObject().GetInChildren<MiniGames_VazUrudedaHoopEndSign>()->gameManager = _game;
    }

    void AddTutorialHoop()
    {
        // Tutorials are numbered from 1 and the arrays from 0. The first uses the middle lane and
        // the others the next lane, and all stand 6 closer than the run-up, so 4 ahead of the bee.
        const auto number = static_cast<size_t>(_level.tutorialNb - 1);
        const Vec3 place = Marker(number == 0 ? MiddleLane : MiddleLane + 1) - Vec3(TutorialAdvance, 0, 0);
        Hoop& hoop = Create(_templates.hoopRTemplates[static_cast<size_t>(HoopSize::Wide)], place);
        hoop.tutorial = Instantiate(_templates.tutorialTemplates[number], hoop.GetObject(), "Tutorial");
        hoop.tutorialHUD = std::array{_game.tutorial1HUD, _game.tutorial2HUD, _game.tutorial3HUD}[number];
        hoop.tutorialHUD->SetActive(true);
    }

    void AddDrawnHoop(int index, Vec3 place)
    {
        Hoop& hoop = Create(DrawTemplate(), place);
        if (hoop.currentType == HoopType::sMoving)
            hoop.MovingHoopInitialize();
        // Tilting comes after Create has set the position, since Tilt pins the miss line to where
        // it stands at that moment.
        if (const auto [chance, most] = TiltOf(hoop.currentType); Roll(chance))
            hoop.Tilt(random::Range(SmallestTilt, static_cast<float>(most)));

        const float roomForSwitch = hoop.currentType == HoopType::sLocked ? 1 : 0;
        // The first hoop has no predecessor to keep clear of, so it skips the half width.
        hoop.GetObject().MoveBy({(index > 0 ? hoop.Width() / 2 : 0) + roomForSwitch, 0, 0});
    }

    // The specials are rolled in order and the first hit wins, so an entry's real chance shrinks
    // with those before it. If piled hoops come up half the time, a locked chance of one in five
    // lands only one time in ten. The narrowing hoop ignores the drawn size.
    const Template& DrawTemplate() const
    {
        const auto size = static_cast<size_t>(_sizes.Draw());
        const std::pair<int, const Template&> specials[] = {
            {_level.sPiledHoopChance, _templates.hoopSPiledTemplates[size]},
            {_level.sLockedHoopChance, _templates.hoopSLockedTemplates[size]},
            {_level.sCarnivorousHoopChance, _templates.hoopSCarnivorousTemplates[size]},
            {_level.sMovingHoopChance, _templates.hoopSMovingTemplates[size]},
            {_level.sBuzzingHoopChance, _templates.hoopSBuzzingTemplates[size]},
            {_level.sShieldHoopChance, _templates.hoopSShieldTemplates[size]},
            {_level.dBonusBuzzingShieldHoopChance, _templates.hoopDBonusBuzzingShieldTemplates[size]},
            {_level.sNarrowingHoopChance, _templates.hoopSNarrowingTemplate}};
        for (const auto& [chance, special] : specials)
            if (Roll(chance))
                return special;
        return _templates.hoopRTemplates[size];
    }

    // The chance of a tilt, and its largest angle.
    std::pair<int, int> TiltOf(HoopType type) const
    {
        switch (type)
        {
        case HoopType::rVeryNarrow: return {_level.veryNarrowHoopAngleChance, _level.veryNarrowHoopAngleMaxRange};
        case HoopType::rNarrow: return {_level.narrowHoopAngleChance, _level.narrowHoopAngleMaxRange};
        case HoopType::rNormal: return {_level.normalHoopAngleChance, _level.normalHoopAngleMaxRange};
        case HoopType::rWide: return {_level.wideHoopAngleChance, _level.wideHoopAngleMaxRange};
        case HoopType::sMoving: return {_level.sMovingHoopAngleChance, _level.sMovingHoopAngleMaxRange};
        case HoopType::sBuzzing: return {_level.sBuzzingHoopAngleChance, _level.sBuzzingHoopAngleMaxRange};
        case HoopType::sShield: return {_level.sShieldHoopAngleChance, _level.sShieldHoopAngleMaxRange};
        default: return {0, 0};
        }
    }

    // The hoop type is known only once the template has been built, so the lane is corrected here
    // and not when it is drawn.
    Hoop& Create(const Template& build, Vec3 place)
    {
        Hoop& hoop = Instantiate<Hoop>(build, *_game.hoopsParent, "Hoop");
        _game.allHoopsInLevel.push_back(hoop);

        const bool isTall = hoop.currentType == HoopType::sMoving || hoop.currentType == HoopType::sDBonusBuzzingShield;
        if (isTall)
        {
            // Tall hoops need room on both sides, so lane 1 becomes 2 and lane 7 becomes 6.
            // Writing it back to _lane lets the next draw start from the lane really used.
            _lane = std::clamp(_lane, FirstLane + 1, LastLane - 1);
            place.y = Marker(_lane).y;
        }
        hoop.GetObject().SetPosition(place);
        hoop.initialYPos = Marker(_lane).y;
        hoop.earthquakeYPos = _game.earthquakePoints.at(_lane)->Position().y;
        return hoop;
    }

    MiniGames_VazUrudedaManager& _game;
    const MiniGames_VazUrudedaLevelAsset& _level;
    const MiniGames_VazUrudedaTemplates& _templates;
    WeightedPicker<size_t> _lanes;
    WeightedPicker<float> _gaps;
    WeightedPicker<HoopSize> _sizes;
    // That of the latest hoop.
    size_t _lane = 0;
};
} // namespace

void GenerateLevelHoops(MiniGames_VazUrudedaManager& game)
{
    HoopRow row(game);
    for (int index = 0; index < game.Level().objectiveHoopsNb; ++index)
        row.AddHoop(index);
}
} // namespace tov::flyer

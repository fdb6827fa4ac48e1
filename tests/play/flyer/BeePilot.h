/*
 * Plays the bee's flight by simulating it ahead of time. Once a frame, BeePilot decides whether to
 * tap; when a new plan is due, it builds a FlightPlanner from the game's present state. The
 * planner copies the bee's motion and the hoop's shape, then searches depth first through glides
 * and taps until one path passes the hoop. The pilot keeps the hoop, the last tap and the time of
 * its next look between frames, while a planner lives for a single decision.
 */
#pragma once

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

#include <bitset>

namespace tov::flyer
{
// Looks for a series of taps that drops the bee cleanly through the current hoop. It takes all else to stand still.
class FlightPlanner
{
public:
    static constexpr float Tick = 1.f / 30;
    // No finger is faster.
    static constexpr int TicksBetweenTaps = 4;

    explicit FlightPlanner(const MiniGames_VazUrudedaManager& game)
    {
        const MiniGames_VazUrudedaPlayer& bee = *game.player;
        // The bee is shown a little behind its body.
        const float lag = (1 - Time::FixedStepProgress()) * Time::FixedStep;
        const Vec3 place = bee.GetObject().Position() + bee.body->_velocity * lag;
        _start = {.x = place.x, .y = place.y, .vx = bee.body->_velocity.x, .vy = bee.body->_velocity.y};
        _speed = bee.speed;
        _radius = bee.collider->_radius;
        _gravity = Body::Gravity.y * bee.body->_gravityScale;
        // The push force acting for one fixed step, divided by the mass, gives the speed of a
        // flap. Its sign turns with the gravity.
        _flap = (game.isGravityInverted ? -1.f : 1.f) * bee.pushForce * Time::FixedStep / bee.body->Mass();
        _floor = game.bottomFloorPool->transforms.front()->Position().y;
        _ceiling = game.topFloorPool->transforms.front()->Position().y;
        LookAt(*game.CurrentHoop());
    }

    // In how many ticks to tap next. It settles for less room only when it has to.
    int TicksUntilTap()
    {
        for (const float margin : {0.45f, 0.3f, 0.16f, 0.04f})
        {
            _margin = margin;
            // Dead ends hold for one margin only: a path that fails with 0.45 to spare may succeed
            // with 0.3.
            _deadEnds.reset();
            // Search counts from now to the moment the tap takes effect, so the delay comes off
            // again: an answer of 5 means deciding in 4 ticks. As it never answers less than
            // TapDelay here, the result cannot be negative.
            if (const int wait = _hasGoal ? Search(_start, TapDelay) : -1; wait >= 0)
                return wait - TapDelay;
        }
        // With no way through, or no hoop to aim for, the bee just holds its height, asking again
        // on the next tick.
        return NeedsFlap(_start, _hasGoal ? _goalY : 0) ? 0 : 1;
    }

private:
    // The game reads a tap in the frame after it is decided.
    static constexpr int TapDelay = 1;
    static constexpr int LongestGlide = 60;
    static constexpr int Horizon = 256;
    static constexpr int HeightSteps = 128;

    struct Flight
    {
        float x, y, vx, vy;
        int tick = 0;
        bool hasKey = false;
    };

    struct Spot
    {
        float x, y, radius;
    };

    enum class Verdict
    {
        Flying,
        Through,
        Failed
    };

    void LookAt(const MiniGames_VazUrudedaHoop& hoop)
    {
        _hasGoal = hoop.currentType != HoopType::endHoop;
        if (!_hasGoal)
            return;
        _missX = hoop.missLine->Position().x;
        for (const Collider* collider : hoop.GetObject().GetAllInChildren<Collider>())
        {
            const Object& part = collider->GetObject();
            const Vec3 place = part.Position();
            const Spot spot{place.x, place.y, collider->WorldBounds().Size().y / 2};
            if (part.Tag() == constants::buzzingCollidersTag)
                _rims.push_back(spot);
            else if (part.Tag() == constants::lockedSwitchTag)
                _key = spot;
            else if (part.Tag() == constants::hoopsTag || part.Tag() == constants::doubleBuzzingTag)
            {
                _goalX = place.x;
                _goalY = place.y;
                // The part's right-hand axis gives the hoop's tilt. A level hoop has cosine 1 and
                // sine 0.
                _cosine = part.Right().x;
                _sine = part.Right().y;
                _halfWidth = collider->WorldBounds().Size().x / 2;
            }
        }
        // A hoop without a closed part needs no key, so the flight starts as if it already had
        // one.
        _start.hasKey = !hoop.hoopClosed || hoop.hoopClosed->Require<MiniGames_VazUrudedaLockedHoop>().IsUnlocked();
    }

    // Whether a bee that wants to cruise just above that height should flap now.
    bool NeedsFlap(const Flight& flight, float height) const
    {
        // The height one flap gains, v * v / 2g. With a flap of 5 and gravity of -10 that is 1.25,
        // so the bee flaps once it falls below the wanted height + 0.675, unless the ceiling
        // demands less.
        const float rise = _flap * _flap / (2 * std::abs(_gravity));
        if (_gravity < 0)
            return flight.vy < 0 && flight.y < std::min(height + 1.3f - rise / 2, _ceiling - rise - 1);
        return flight.vy > 0 && flight.y > std::min(height + 1.6f, _ceiling - 1.2f);
    }

    bool IsNear(const Flight& flight, const Spot& spot, float extra) const
    {
        const float dx = flight.x - spot.x;
        const float dy = flight.y - spot.y;
        const float reach = _radius + spot.radius + extra;
        return dx * dx + dy * dy < reach * reach;
    }

    float HeightOverGoal(const Flight& flight) const
    {
        // Distance from the goal across the hoop's plane, positive on its upper side. For a level
        // hoop it is simply y minus the goal's y.
        return (flight.y - _goalY) * _cosine - (flight.x - _goalX) * _sine;
    }

    Verdict Advance(Flight& flight) const
    {
        const float wasAbove = HeightOverGoal(flight);
        flight.x += flight.vx * Tick;
        // Adds up the fixed steps within a tick, each changing the speed before the place. For n
        // steps of length h that gives g * h * h * n * (n + 1) / 2, which equals g * Tick * (Tick
        // + h) / 2.
        flight.y += (flight.vy + _gravity * (Tick + Time::FixedStep) / 2) * Tick;
        flight.vy += _gravity * Tick;
        // The negative margin asks for a real overlap with the key, and once taken it stays taken.
        flight.hasKey = flight.hasKey || IsNear(flight, _key, -_margin);

        const float room = _radius + _margin;
        if (++flight.tick >= Horizon || flight.x > _missX - room || flight.y < _floor + room ||
            flight.y > _ceiling - room)
            return Verdict::Failed;
        for (const Spot& rim : _rims)
            if (IsNear(flight, rim, _margin))
                return Verdict::Failed;

        const float along = (flight.x - _goalX) * _cosine + (flight.y - _goalY) * _sine;
        const float above = HeightOverGoal(flight);
        // Grazing the passage is not to be relied on.
        const float depth = _radius - _margin / 2;
        if (std::abs(along) > _halfWidth + _radius || std::abs(above) > _radius + 0.05f)
            return Verdict::Flying;
        // Close to the passage a flight fails without the key, when it did not come from above, or
        // when it is too far off centre. With radius 0.3 and margin 0.1 the depth is 0.25: going
        // from 0.32 to 0.2 is through, while 0.3 is still flying.
        if (!flight.hasKey || wasAbove <= depth || std::abs(along) > _halfWidth - _margin)
            return Verdict::Failed;
        return above <= depth ? Verdict::Through : Verdict::Flying;
    }

    // The ticks to wait before a tap from which the hoop can be reached, or -1.
    int Search(Flight flight, int soonest)
    {
        Flight glide[LongestGlide];
        int length = 0;
        int natural = -1;
        for (Verdict verdict = Verdict::Flying; verdict != Verdict::Failed && length < LongestGlide;
             verdict = Advance(flight))
        {
            // Gliding on passes the hoop without another tap, so the answer is the longest wait.
            if (verdict == Verdict::Through)
                return LongestGlide;
            if (natural < 0 && NeedsFlap(flight, _goalY))
                natural = length;
            glide[length++] = flight;
        }

        // From the tap that keeps the cruising height, outwards.
        natural = natural < 0 ? length - 1 : natural;
        // With a natural tap at 10 the order is 10, 9, 11, 8, 12. Twice the length is enough
        // attempts to reach both ends of the glide.
        for (int attempt = 0; attempt < 2 * length; ++attempt)
        {
            const int wait = natural + (attempt % 2 == 0 ? attempt / 2 : -(attempt + 1) / 2);
            if (wait >= soonest && wait < length && LeadsThrough(glide[wait]))
                return wait;
        }
        return -1;
    }

    bool LeadsThrough(Flight flight)
    {
        const int height = std::clamp(static_cast<int>((flight.y - _floor) * 8), 0, HeightSteps - 1);
        // Packs time in pairs of ticks, height in eighths of a unit and the key into one index.
        // Tick 10, height step 12 and a key give (5 * 128 + 12) * 2 + 1 = 1305. Ticks stay below
        // Horizon, so the largest index, 32767, just fits. Speed is left out because it is the
        // same after every tap.
        const auto state = static_cast<size_t>((flight.tick / 2 * HeightSteps + height) * 2 + flight.hasKey);
        if (_deadEnds[state])
            return false;
        // Marked before the outcome is known, which is harmless: a success ends the whole search,
        // and the marks are cleared before the next one.
        _deadEnds[state] = true;
        flight.vx = _speed;
        // A flap replaces the vertical speed instead of adding to it.
        flight.vy = _flap;
        return Search(flight, TicksBetweenTaps) >= 0;
    }

    Flight _start{};
    float _speed = 0, _radius = 0, _gravity = 0, _flap = 0, _floor = 0, _ceiling = 0, _margin = 0;
    bool _hasGoal = false;
    float _goalX = 0, _goalY = 0, _cosine = 1, _sine = 0, _halfWidth = 0, _missX = 0;
    std::vector<Spot> _rims;
    Spot _key{};
    std::bitset<Horizon * HeightSteps> _deadEnds;
};

// Plays Vaz Urudeda by taps alone. Ask it once a frame, at 30 frames a second.
class BeePilot
{
public:
    // Null while the game is not on.
    static MiniGames_VazUrudedaManager* Game() { return World::Get().Find<MiniGames_VazUrudedaManager>(); }

    bool WantsTap()
    {
        const MiniGames_VazUrudedaManager* game = Game();
        if (!game || !(game->InGame() || game->AwaitsFirstTap()))
            return false;
        if (Time::Frame() - _lastTap < FlightPlanner::TicksBetweenTaps)
            return false;
        if (game->InGame() && Time::Frame() < _nextLook && game->CurrentHoop() == _hoop)
            return false;

        const int wait = game->InGame() ? FlightPlanner(*game).TicksUntilTap() : 0;
        _hoop = game->CurrentHoop();
        // A long wait is planned afresh after 5 frames at most, so errors of the simulation do not
        // pile up. A wait of 12 is looked at again with about 7 left.
        _nextLook = Time::Frame() + std::min(wait, 5);
        if (wait == 0)
            _lastTap = Time::Frame();
        return wait == 0;
    }

    // One turn of a playthrough: `PlayUntilEnd([&] { pilot.Fly(*this); })`.
    template <class Stage>
    void Fly(Stage& stage)
    {
        if (!WantsTap())
            return;
        stage.PressAt({430, 330});
        stage.Release();
    }

private:
    Ref<MiniGames_VazUrudedaHoop> _hoop;
    std::int64_t _lastTap = -100;
    std::int64_t _nextLook = 0;
};
} // namespace tov::flyer

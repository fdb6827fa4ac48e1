#pragma once

#include "engine/animation/Tween.h"

#include <optional>
#include <vector>

namespace tov
{

// What a Tween is a handle on: a span of time with a delay, loops and callbacks. Subclasses show a moment of it.
class Timeline
{
public:
    using Callbacks = std::vector<Tween::Callback>;

    Timeline(LifeId target, double seconds);
    virtual ~Timeline() = default;

    double Duration() const;
    bool IsActive() const { return !_isEnded && _target.IsAlive() && (!_owner.IsSet() || _owner.IsAlive()); }

    void Advance(double seconds) { Seek(std::max(_time, 0.0) + seconds); }
    // Goes to a time counted from before the delay. Callbacks run only on the way forward.
    void Seek(double time);
    void Complete();
    void End();

    LifeId _target;
    LifeId _owner;
    std::string _id;
    Easing _easing = Ease::Linear;
    double _delay = 0;
    int _loops = 1;
    Loop _loop = Loop::Restart;
    bool _inRealTime = false;
    bool _isPaused = false;
    bool _isSnapping = false;
    bool _isStep = false; // A sequence drives it, and may take it back from its end.
    Callbacks _onStart;
    Callbacks _onUpdate;
    Callbacks _onLoop;
    Callbacks _onComplete;

protected:
    // Called once, before anything is shown.
    virtual void Begin() {}
    // `laps` counts the earlier loops that it builds on.
    virtual void Show(double /*time*/, int /*laps*/) {}
    // Called between two loops that run the same way.
    virtual void Rewind() {}
    virtual void OnEnded() {}

    float BlendAt(double time) const;

    double _length; // Of one loop.

private:
    bool IsEndless() const { return _loops < 0 && _length > 0; }
    void ShowLoop(double time);
    void FinishLoopsBefore(int loop);
    void Run(const Callbacks& callbacks);

    double _time = -1;
    int _currentLoop = 0;
    bool _hasBegun = false;
    bool _isCompleting = false;
    bool _isEnded = false;
};

// Takes up to four numbers from one value to another.
class ValueTimeline : public Timeline
{
public:
    struct Access
    {
        std::function<Vec4()> get;
        std::function<void(Vec4)> set;
    };

    ValueTimeline(LifeId target, Access access, Vec4 to, float seconds);

    void StartFrom(Vec4 value);
    void SwapEnds();

    bool _isRelative = false;
    bool _isAngles = false; // Takes the shorter way round.
    float _arcHeight = 0;   // Lifts y in arcs on the way.
    int _arcCount = 0;

private:
    void Begin() override;
    void Show(double time, int laps) override;

    Access _access;
    std::optional<Vec4> _from;
    Vec4 _to;
};

// Other timelines, each starting at its own time.
class SequenceTimeline : public Timeline
{
public:
    explicit SequenceTimeline(LifeId target) : Timeline(target, 0) {}

    void Insert(double start, std::shared_ptr<Timeline> step);
    void Extend(double seconds);
    double Length() const { return _length; }
    double LastStart() const { return _lastStart; }

private:
    struct Step
    {
        double start;
        std::shared_ptr<Timeline> timeline;
    };

    void Show(double time, int laps) override;
    void Rewind() override { SeekSteps(-1); }
    void OnEnded() override;
    void SeekSteps(double time);

    std::vector<Step> _steps; // By rising start.
    double _lastStart = 0;
    double _shownTime = -1;
};

} // namespace tov

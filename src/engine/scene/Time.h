#pragma once

#include <cstdint>

namespace tov
{
// The game's time, in seconds. It moves once a frame.
class Time
{
public:
    static constexpr float FixedStep = 0.02f;

    // The length of this frame, times the scale; inside a fixed step, that step.
    static float Delta() { return _inFixedStep ? FixedStep : _delta; }
    static float RealDelta() { return _realDelta; }
    static double Now() { return _now; }
    static double RealNow() { return _realNow; }
    static std::int64_t Frame() { return _frame; }
    // How far this frame lies between the last fixed step and the next, from 0 to 1.
    static float FixedStepProgress() { return static_cast<float>((_now - _fixedNow) / FixedStep); }

    // 0 stops scaled time and the fixed steps.
    static float Scale() { return _scale; }
    static void SetScale(float scale) { _scale = scale; }

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(double realSeconds);
    // Whether another fixed step is due in this frame.
    static bool NextFixedStep();

    static inline float _delta = 0;
    static inline float _realDelta = 0;
    static inline float _scale = 1;
    static inline double _now = 0;
    static inline double _realNow = 0;
    static inline double _fixedNow = 0;
    static inline std::int64_t _frame = 0;
    static inline bool _inFixedStep = false;
};
} // namespace tov

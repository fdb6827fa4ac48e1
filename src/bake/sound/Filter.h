/*
 * Splits a signal into low, band and high parts, one sample at a time. The two states carry over
 * between calls, so each channel needs a filter of its own, fed in order.
 */
#pragma once

#include "bake/sound/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tov::bake
{

// A two-pole state-variable filter, which stays stable while its cutoff sweeps.
class Filter
{
public:
    struct Output
    {
        double low;
        double band;
        double high;
    };

    explicit Filter(double hertz = 1000, double resonance = 0.707) : _damping(1 / resonance) { Tune(hertz); }

    // The upper clamp keeps the tangent away from its pole at half the sample rate.
    void Tune(double hertz) { _slope = std::tan(std::numbers::pi * std::clamp(hertz / SampleRate, 1e-4, 0.45)); }

    Output Pass(double input)
    {
        // High depends on the band and low of this same sample, so the loop is solved as one
        // equation.
        double high = (input - (_damping + _slope) * _bandState - _lowState) / (1 + _slope * (_damping + _slope));
        double band = _slope * high + _bandState;
        double low = _slope * band + _lowState;
        _bandState = band + _slope * high;
        _lowState = low + _slope * band;
        // The three outputs add up to the input.
        return {low, band * _damping, high};
    }

private:
    double _damping;
    double _slope = 0;
    double _bandState = 0;
    double _lowState = 0;
};

} // namespace tov::bake

#pragma once

#include "core/Value.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tov::bench
{
// One of these at namespace scope adds a benchmark: a function that yields its figures. A step that another benchmark
// runs in a process of its own is not listed.
struct Benchmark
{
    enum class Listing
    {
        Listed,
        Step
    };

    Benchmark(std::string name, std::function<Value::Map()> run, Listing listing = Listing::Listed);
};

template <class Work>
double Milliseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time that this process has used so far, all its threads together (the software rasteriser's
// included), in milliseconds. Unlike a clock on the wall, a busy machine hardly changes it.
double ProcessorMilliseconds();
// The same for the calling thread alone. The game's thread draws for every thread of the rasteriser, so on a quiet
// machine its time is the least that a frame takes on the wall.
double ThreadProcessorMilliseconds();

void LogErrorsOnly();

// What this process holds in memory now.
double ResidentMegabytes();

// 0.5 gives the median.
double Percentile(std::vector<double> samples, double share);
} // namespace tov::bench

/*
 * Runs the one benchmark named on the command line and prints its figures as a line of JSON.
 * Benchmark objects at namespace scope enter themselves in a registry before main starts, and Run
 * then looks the name up there. The remaining functions are measuring helpers that benchmarks
 * call.
 */
#include "Benchmark.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include <time.h>
#include <unistd.h>

namespace tov::bench
{
namespace
{
// Built on first use, so a Benchmark constructed during static initialisation finds the map
// whatever order the files are initialised in.
std::map<std::string, std::function<Value::Map()>>& All()
{
    static std::map<std::string, std::function<Value::Map()>> all;
    return all;
}

std::set<std::string>& Steps()
{
    static std::set<std::string> steps;
    return steps;
}

int Run(const std::string& name)
{
    // A step passes this check too, so it runs by name although the usage text leaves it out.
    if (!All().contains(name))
    {
        const bool asked = name == "--help" || name == "-h";
        std::FILE* out = asked ? stdout : stderr;
        fmt::print(out, "Usage: tovaria-bench NAME, where NAME is one of:\n");
        for (const auto& [known, run] : All())
            if (!Steps().contains(known))
                fmt::print(out, "  {}\n", known);
        return asked ? 0 : 2;
    }
    Value::Map figures = All()[name]();
    // Only top-level doubles are rounded, 1.23456 to 1.235; figures inside a nested map keep their
    // digits.
    for (auto& [key, figure] : figures)
        if (figure.IsDouble())
            figure = std::round(figure.AsDouble() * 1000) / 1000;
    fmt::print("{}\n", Value(figures).ToJson());
    return 0;
}
} // namespace

Benchmark::Benchmark(std::string name, std::function<Value::Map()> run, Listing listing)
{
    if (listing == Listing::Step)
        Steps().insert(name);
    All().emplace(std::move(name), std::move(run));
}

void LogErrorsOnly()
{
    log::Redirect([](log::Level level, std::string_view line) {
        if (level == log::Level::Error)
            fmt::print(stderr, "{}\n", line);
    });
}

namespace
{
double ProcessorMillisecondsOf(clockid_t clock)
{
    timespec used{};
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) * 1000 + static_cast<double>(used.tv_nsec) / 1e6;
}
} // namespace

double ProcessorMilliseconds()
{
    return ProcessorMillisecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

double ThreadProcessorMilliseconds()
{
    return ProcessorMillisecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    // The first field, the total size, is overwritten by the second, the resident pages.
    statm >> pages >> pages;
    return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

double Percentile(std::vector<double> samples, double share)
{
    std::ranges::sort(samples);
    // Four samples at 0.5 give index 2, the upper middle one, and a share of 1 is held to the
    // last. Without samples, at() throws.
    return samples.at(std::min(samples.size() - 1, static_cast<std::size_t>(share * samples.size())));
}
} // namespace tov::bench

int main(int argc, char** argv)
try
{
    return tov::bench::Run(argc == 2 ? argv[1] : "");
}
catch (const std::exception& error)
{
    tov::log::Error("{}", error.what());
    return 1;
}

#include "Benchmark.h"
#include "engine/audio/Audio.h"

#include <stdexcept>

namespace tov::bench
{
namespace
{
// How long a sound that the game starts waits in the sound card's buffer before it is heard. On a machine without a
// card, ALSOFT_DRIVERS=null measures the mixer's own buffer.
Value::Map Run()
{
    const Audio audio(AudioOutput::Device);
    const double latency = audio.OutputLatency();
    if (latency <= 0)
        throw std::runtime_error("No sound device could be opened: try ALSOFT_DRIVERS=null");
    return {{"output_latency_ms", latency * 1000}};
}

const Benchmark AudioBenchmark("audio", Run);
} // namespace
} // namespace tov::bench

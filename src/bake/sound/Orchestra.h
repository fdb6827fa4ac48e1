#pragma once

#include "bake/sound/Signal.h"

#include <memory>
#include <string_view>

namespace tov::bake
{

// A voice of the General MIDI bank.
struct Instrument
{
    std::string_view name;
    int program;
    // For percussion, the key that strikes it; otherwise 0.
    int drumKey = 0;
};

struct Note
{
    double start;
    double seconds;
    int key;
    int velocity;
};

// Null for an unknown name.
const Instrument* FindInstrument(std::string_view name);

// Plays notes with the instrument bank, which it loads when first asked.
class Orchestra
{
public:
    Orchestra();
    ~Orchestra();

    Signal Play(const Instrument& instrument, const std::vector<Note>& notes);

private:
    class Sampler;
    std::unique_ptr<Sampler> _sampler;
};

} // namespace tov::bake

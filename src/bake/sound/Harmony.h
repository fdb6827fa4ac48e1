#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tov::bake
{

// The MIDI key of "C4" (60), "F#5" or "Bb2"; nothing for anything else.
std::optional<int> KeyOfNote(std::string_view name);
double HertzOfKey(double key);

// A chord symbol such as "C", "Am", "G7" or "Bbmaj7".
class Chord
{
public:
    static std::optional<Chord> Parse(std::string_view symbol);

    // The keys that a figure stands for, near the C of an octave: a degree (1 3 5 7 8 10 12), "v" for the fifth below
    // or "*" for the whole chord. None for anything else.
    std::vector<int> KeysOf(std::string_view figure, int octave) const;

private:
    // Semitones above C.
    int _root = 0;
    // Semitones above the root: itself, its third, its fifth and perhaps a seventh.
    std::vector<int> _intervals;
};

} // namespace tov::bake

#include "bake/sound/Harmony.h"

#include <cmath>
#include <map>

namespace tov::bake
{

namespace
{

// Takes a letter and its accidental off the front of a name, and gives their semitones above C.
std::optional<int> TakePitchClass(std::string_view& name)
{
    size_t semitones = name.empty() ? std::string_view::npos : std::string_view("C D EF G A B").find(name[0]);
    if (semitones == std::string_view::npos)
        return {};
    name.remove_prefix(1);
    int accidental = name.starts_with('#') - name.starts_with('b');
    name.remove_prefix(std::abs(accidental));
    return static_cast<int>(semitones) + accidental;
}

// The key of that pitch class from the E below an octave's C to the E flat above it, so that chords move smoothly.
int KeyNear(int pitchClass, int octave)
{
    return 12 * (octave + 1) + (pitchClass + 20) % 12 - 8;
}

} // namespace

std::optional<int> KeyOfNote(std::string_view name)
{
    std::optional<int> pitchClass = TakePitchClass(name);
    if (!pitchClass || name.size() != 1 || name[0] < '0' || name[0] > '8')
        return {};
    return 12 * (name[0] - '0' + 1) + *pitchClass;
}

double HertzOfKey(double key)
{
    return 440 * std::exp2((key - 69) / 12);
}

std::optional<Chord> Chord::Parse(std::string_view symbol)
{
    static const std::map<std::string_view, std::vector<int>> kinds{
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},   {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus", {0, 5, 7}}, {"dim", {0, 3, 6}}};
    std::optional<int> root = TakePitchClass(symbol);
    if (!root || !kinds.contains(symbol))
        return {};
    Chord chord;
    chord._root = *root;
    chord._intervals = kinds.at(symbol);
    return chord;
}

std::vector<int> Chord::KeysOf(std::string_view figure, int octave) const
{
    std::vector<int> keys;
    if (figure == "*")
        for (int interval : _intervals)
            keys.push_back(KeyNear(_root + interval, octave));

    int third = _intervals[1];
    int fifth = _intervals[2];
    int seventh = _intervals.size() > 3 ? _intervals[3] : 12;
    std::map<std::string_view, int> degrees{{"v", fifth - 12}, {"1", 0},  {"3", third},       {"5", fifth},
                                            {"7", seventh},    {"8", 12}, {"10", third + 12}, {"12", fifth + 12}};
    if (degrees.contains(figure))
        keys.push_back(KeyNear(_root, octave) + degrees.at(figure));
    return keys;
}

} // namespace tov::bake

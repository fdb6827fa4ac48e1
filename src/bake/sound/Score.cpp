/*
 * Turns written lines into timed notes. The heading fixes the metre, tempo and swing; phrases and
 * chords are then stored, and must be there before the lines that use them. NotesOf splits a line
 * into bars and steps, repeats these to fill the chords, and looks up the keys and seconds of each
 * step. Positions are counted in bars until SecondsAt, which alone applies tempo and swing.
 */
#include "bake/sound/Score.h"

#include "bake/Words.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace tov::bake
{

namespace
{

// Absorbs the rounding of thirds of a bar.
constexpr double Slack = 1e-6;

// Strong beats are played a little harder, as a person would.
int VelocityAt(double beat, bool accented)
{
    if (accented)
        return 112;
    // Slack is added first so that 1.9999999 counts as beat 2 and not as the end of beat 1: the
    // remainder is then 0.0000009, below 2 * Slack.
    if (std::fmod(beat + Slack, 2) < 2 * Slack)
        return 90;
    return std::fmod(beat + Slack, 1) < 2 * Slack ? 85 : 78;
}

} // namespace

// _barSeconds needs _beats, which is declared and so set before it. Four beats at tempo 120 make a
// bar of 4 * 60 / 120 = 2 seconds.
Score::Score(const Statement& heading)
    : _beats(heading.Number("beats", 4, 1, 16)), _barSeconds(_beats * 60 / heading.Number("tempo", 120, 30, 400)),
      _swing(heading.Number("swing", 0.5, 0.5, 0.75))
{
}

void Score::AddPhrase(const Statement& phrase)
{
    // Stored with its "$", as lines write it. A name that is already taken fails and keeps its
    // first body.
    if (phrase._subject.empty() || !_phrases.try_emplace("$" + phrase._subject, phrase._body).second)
        phrase.Fail("a phrase needs a name of its own");
}

void Score::SetChords(const Statement& chords)
{
    Steps written = StepsOf(chords);
    // New chords replace the earlier ones.
    _chords.clear();
    for (const Step& step : written.steps)
    {
        std::optional<Chord> chord = Chord::Parse(step.word);
        if (!chord)
            chords.Fail("\"" + step.word + "\" is not a chord");
        _chords.emplace(step.start, *chord);
    }
    // Counts rests too, so a "." at the end still lengthens the sound.
    _bars = written.bars;
}

std::vector<Note> Score::NotesOf(const Statement& line, const Instrument& instrument) const
{
    double legato = line.Number("legato", 0.92, 0.05, 20);
    double strum = line.Number("strum", 0, 0, 0.2);
    auto transposition = static_cast<int>(line.Number("transpose", 0, -36, 36));
    std::vector<Note> notes;
    for (Step step : Repeat(line, StepsOf(line)).steps)
    {
        bool accented = step.word.ends_with('!');
        // Drops the "!", as `accented` counts as 1 or 0.
        step.word.resize(step.word.size() - accented);
        double start = SecondsAt(step.start);
        // Measured between two swung times, so a step on the off-beat gets its true, shorter
        // length before legato scales it.
        double seconds = (SecondsAt(step.start + step.length) - start) * legato;
        for (int key : KeysOf(line, instrument, step))
        {
            notes.push_back({start, seconds, key + transposition, VelocityAt(step.start * _beats, accented)});
            // Keys come sorted, so a chord is strummed from the lowest up: with 0.03, three keys
            // start at 0, 0.03 and 0.06.
            start += strum;
        }
    }
    return notes;
}

// A phrase stands for whole bars.
std::vector<std::vector<std::string>> Score::BarsOf(const Statement& line) const
{
    std::string text;
    for (const std::string& word : SplitWords(line._body))
    {
        if (word.starts_with('$') && !_phrases.contains(word))
            line.Fail("there is no phrase " + word + " above this line");
        // Bar lines around a phrase keep it apart from its neighbours: with $a as "E F", "C $a D"
        // becomes the three bars "C", "E F" and "D".
        text += word.starts_with('$') ? "|" + _phrases.at(word) + "|" : word + " ";
    }
    std::vector<std::vector<std::string>> bars;
    // Empty bars are dropped, so doubled bar lines do no harm.
    for (const std::string& bar : SplitWords(text, "|"))
        if (std::vector<std::string> words = SplitWords(bar); !words.empty())
            bars.push_back(std::move(words));
    if (bars.empty())
        line.Fail("there is nothing to play after the colon");
    return bars;
}

// A bar is shared equally between its words, and a word between the parts that its commas separate.
Score::Steps Score::StepsOf(const Statement& line) const
{
    Steps result;
    for (const std::vector<std::string>& words : BarsOf(line))
    {
        // A "step" gives each word a fixed time in seconds, whatever the bar lines say: 0.5 in a
        // bar of 2 seconds is 0.25 bars.
        double wordLength = line.Has("step") ? line.Number("step", 0, 0.005, 10) / _barSeconds
                                             : 1.0 / static_cast<double>(words.size());
        for (const std::string& word : words)
        {
            std::vector<std::string> parts = SplitWords(word, ",");
            for (const std::string& part : parts)
            {
                // In a bar of four words, "C,E" gives each part an eighth of the bar.
                double length = wordLength / static_cast<double>(parts.size());
                // A hold may reach back over a bar line. One with nothing before it stays a word,
                // and is later refused as an unknown note or chord.
                if (part == "-" && !result.steps.empty())
                    result.steps.back().length += length;
                else
                    result.steps.push_back({part, result.bars, length});
                result.bars += length;
            }
        }
    }
    // Rests go last, because a hold after a rest must lengthen the rest and not the note before
    // it.
    std::erase_if(result.steps, [](const Step& step) { return step.word == "."; });
    return result;
}

// Fills the bars from `from` to `until` (counted from 1), which are all those of the chords unless the line says.
Score::Steps Score::Repeat(const Statement& line, const Steps& once) const
{
    if (_chords.empty())
        return once;
    // From 3 until 4 becomes 2 to 4, two whole bars. Slack allows the last bar even if the sum of
    // the steps came out just under a whole number.
    double first = line.Number("from", 1, 1, _bars + Slack) - 1;
    double last = line.Number("until", _bars, first + 1, _bars + Slack);
    double rounds = (last - first) / once.bars;
    // A line must fit a whole number of times, or its last round would run past the end.
    if (std::abs(rounds - std::round(rounds)) > Slack)
        line.Fail(fmt::format("its {:g} bars do not divide the {:g} that it must fill", once.bars, last - first));
    Steps filled{{}, last};
    for (int round = 0; round < std::round(rounds); ++round)
        for (const Step& step : once.steps)
            filled.steps.push_back({step.word, first + round * once.bars + step.start, step.length});
    return filled;
}

std::vector<int> Score::KeysOf(const Statement& line, const Instrument& instrument, const Step& step) const
{
    if (instrument.drumKey > 0)
    {
        if (step.word != "x")
            line.Fail("percussion is written with x, not \"" + step.word + "\"");
        return {instrument.drumKey};
    }
    std::vector<int> keys;
    // The chord in force is the one before the first that begins later. Slack gives a step that
    // falls on a change the new chord, despite rounding.
    auto nextChord = _chords.upper_bound(step.start + Slack);
    for (const std::string& name : SplitWords(step.word, "+"))
    {
        std::vector<int> named;
        // Note names come first and work without chords; degrees need a chord that has already
        // begun.
        if (std::optional<int> key = KeyOfNote(name))
            named = {*key};
        else if (nextChord != _chords.begin())
            named = std::prev(nextChord)->second.KeysOf(name, static_cast<int>(line.Number("octave", 4, 1, 7)));
        if (named.empty())
            line.Fail("\"" + name + "\" is neither a note nor a degree of a chord");
        keys.insert(keys.end(), named.begin(), named.end());
    }
    std::ranges::sort(keys);
    return keys;
}

double Score::SecondsAt(double bar) const
{
    // Swing moves the middle of each beat and stretches both halves to fit. With four beats, a
    // swing of 0.6 and bars of 2 seconds, bar 0.375 is beat 1.5, which moves to 1.6 and so to 0.8
    // seconds instead of 0.75.
    double beat = std::floor(bar * _beats);
    double halves = (bar * _beats - beat) * 2;
    beat += halves < 1 ? halves * _swing : std::lerp(_swing, 1, halves - 1);
    return beat / _beats * _barSeconds;
}

} // namespace tov::bake

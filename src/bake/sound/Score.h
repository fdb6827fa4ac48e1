#pragma once

#include "bake/sound/Harmony.h"
#include "bake/sound/Orchestra.h"
#include "bake/sound/Statement.h"

namespace tov::bake
{

// The written side of a sound: its tempo, phrases and chords, which turn an instrument's line into notes.
class Score
{
public:
    explicit Score(const Statement& heading);

    void AddPhrase(const Statement& phrase);
    void SetChords(const Statement& chords);
    // The length of the chords, which a line shorter than they are repeats to fill.
    double Seconds() const { return _bars * _barSeconds; }
    std::vector<Note> NotesOf(const Statement& line, const Instrument& instrument) const;

private:
    // One word of a line, with the holds that follow it. Times are in bars.
    struct Step
    {
        std::string word;
        double start;
        double length;
    };

    struct Steps
    {
        std::vector<Step> steps;
        double bars = 0;
    };

    std::vector<std::vector<std::string>> BarsOf(const Statement& line) const;
    Steps StepsOf(const Statement& line) const;
    Steps Repeat(const Statement& line, const Steps& once) const;
    std::vector<int> KeysOf(const Statement& line, const Instrument& instrument, const Step& step) const;
    double SecondsAt(double bar) const;

    double _beats;
    double _barSeconds;
    // The share of a beat that its first half takes.
    double _swing;
    std::map<std::string, std::string> _phrases;
    // By the bar at which each begins.
    std::map<double, Chord> _chords;
    double _bars = 0;
};

} // namespace tov::bake

/*
 * Turns the statements of a sound file into WAV files, one for each heading with the lines below
 * it. A Mixer takes those lines in order: phrases and chords go to its score, while waveforms and
 * instruments become layers that are added into one mix. Finish then masters the mix and hands it
 * over, so it must come after the last Add. The Orchestra serves all the sounds of a file, but the
 * score, the seed and the mix belong to one sound.
 */
#include "bake/sound/SoundFile.h"

#include "bake/Hash.h"
#include "bake/sound/Mastering.h"
#include "bake/sound/Score.h"
#include "bake/sound/Synth.h"

#include <algorithm>
#include <span>

namespace tov::bake
{

namespace
{

// In decibels below full scale. Music stays behind the effects.
constexpr double EffectLoudness = -18;
constexpr double MusicLoudness = -23;

bool IsHeading(const Statement& statement)
{
    return statement._verb == "sound" || statement._verb == "music";
}

// Builds one effect or tune from its lines.
class Mixer
{
public:
    // The seed starts from the id and goes up with each waveform line, so two noise lines of one
    // sound differ, and neighbours in the file have no influence on them.
    Mixer(const Statement& heading, Orchestra& orchestra)
        : _heading(heading), _orchestra(orchestra), _score(heading), _seed(Hash(heading._subject))
    {
    }

    bool IsMusic() const { return _heading._verb == "music"; }

    void Add(const Statement& line)
    {
        if (line._verb == "phrase")
            _score.AddPhrase(line);
        else if (line._verb == "chords")
            _score.SetChords(line);
        else if (IsWaveform(line._verb))
            AddLayer(line, Synthesise(line, _seed++));
        else if (const Instrument* instrument = FindInstrument(line._verb))
            AddLayer(line, _orchestra.Play(*instrument, _score.NotesOf(line, *instrument)));
        else
            line.Fail("\"" + line._verb + "\" is neither a waveform nor an instrument");
        // Has to come after the branches, because an option counts as used once a branch or
        // AddLayer has read it.
        line.RefuseUnusedOptions();
    }

    // To be called once, as it moves the mix out.
    Signal Finish()
    {
        if (_mix.empty())
            _heading.Fail("there is nothing to hear");
        // The fallback is not held to the range, so a score of zero length gets through to the
        // check below.
        double loopSeconds = _heading.Number("loop", _score.Seconds(), 0.05, 600);
        if (IsMusic() && loopSeconds == 0)
            _heading.Fail("music needs chords, which give it its length");

        RemoveRumble(_mix);
        AddReverb(_mix, _heading.Number("reverb", IsMusic() ? 0.22 : 0, 0, 1));
        if (IsMusic() || _heading.Has("loop"))
            WrapIntoLoop(_mix, FramesIn(loopSeconds));
        else
            TrimTail(_mix);
        // The level shifts the target: with level=-6 an effect aims at -24 and music at -29.
        Normalise(_mix, (IsMusic() ? MusicLoudness : EffectLoudness) + _heading.Number("level", 0, -30, 6));
        _heading.RefuseUnusedOptions();
        return std::move(_mix);
    }

private:
    // Every layer is first made equally loud, so that its gain says how loud it is beside the others.
    void AddLayer(const Statement& line, const Signal& layer)
    {
        double loudness = LoudnessOf(layer);
        // Written this way round, the test also refuses NaN. The division below needs a loudness
        // above zero: at 0.2, a gain of 1 becomes a factor of 5.
        if (!(loudness > 1e-6))
            line.Fail("this line makes no sound");
        MixInto(_mix, layer, line.Number("at", 0, 0, 600), line.Number("gain", 1, 0.001, 10) / loudness,
                line.Number("pan", 0, -1, 1));
    }

    const Statement& _heading;
    Orchestra& _orchestra;
    Score _score;
    uint32_t _seed;
    Signal _mix;
};

} // namespace

void BakeSounds(Workbench& bench, const std::vector<Path>& sources)
{
    const Path& file = sources.front();
    Path folder = file.parent_path().lexically_relative(bench.Content());
    std::vector<Statement> statements = Statement::ParseAll(bench.Read(file), file);
    Orchestra orchestra;
    std::set<std::string> ids;
    for (auto heading = statements.begin(); heading != statements.end();)
    {
        const std::string& id = heading->_subject;
        // The id becomes a file name, hence no dots or slashes. A wrong verb can turn up here in
        // the first statement alone, since later rounds start where find_if met a heading.
        if (!IsHeading(*heading) || id.empty() || id.find_first_of("./") != std::string::npos)
            heading->Fail("expected \"sound Id\" or \"music id\"");
        if (!ids.insert(id).second)
            heading->Fail("\"" + id + "\" is given twice");

        auto end = std::find_if(heading + 1, statements.end(), IsHeading);
        Mixer mixer(*heading, orchestra);
        for (const Statement& line : std::span(heading + 1, end))
            mixer.Add(line);
        Signal sound = mixer.Finish();
        int channels = mixer.IsMusic() ? 2 : 1;
        bench.WriteWith(folder / (id + ".wav"), [&](const Path& wave) { WriteWave(wave, sound, channels); });
        heading = end;
    }
}

} // namespace tov::bake

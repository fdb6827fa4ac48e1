/*
 * Films a storyboard drawing as one clip, or as one per language when any element names a
 * language. For each clip, Film keeps the shapes of that language, makes an Actor of each, mixes
 * the sound cues, and hands WriteClip a plan whose draw function paints the actors. The language
 * check walks the whole drawing first, so an unknown language stops the bake before any clip is
 * filmed.
 */
#include "bake/video/Storyboard.h"

#include "bake/data/GameData.h"
#include "bake/sound/Mastering.h"
#include "bake/video/Actor.h"
#include "bake/video/ClipWriter.h"

#include <algorithm>
#include <cmath>

namespace tov::bake
{

namespace
{

constexpr auto LanguageAttribute = "data-language";
constexpr double SoundTrackLoudness = -21;
constexpr double FadeOutSeconds = 0.7;

bool DependsOnLanguage(const XmlElement& element)
{
    if (element.Has(LanguageAttribute) && std::ranges::count(Languages, element.Get(LanguageAttribute)) == 0)
        throw BakeError(element.place, "there is no language " + element.Get(LanguageAttribute));
    // Children are counted before the element's own attribute is asked about, and count_if does
    // not stop at a match, so every element in the tree has its language checked.
    return std::ranges::count_if(element.children, DependsOnLanguage) > 0 || element.Has(LanguageAttribute);
}

void KeepLanguage(std::vector<XmlElement>& elements, const std::string& language)
{
    // An element without the attribute falls back to the wanted language and stays. For the empty
    // language, used when no element has the attribute, everything stays.
    std::erase_if(elements, [&](const XmlElement& each) { return each.Get(LanguageAttribute, language) != language; });
    for (XmlElement& element : elements)
        KeepLanguage(element.children, language);
}

// Mixes each <sound name="sfx/Harp" at="1.5" gain="0.8"/>, and fades out at the end of the clip.
Signal SoundTrackOf(Workbench& bench, const XmlElement& root, double seconds)
{
    Signal track;
    for (const XmlElement& cue : root.children)
    {
        if (cue.tag != "sound")
            continue;
        Path wave = bench.Output() / "audio" / (cue.Get("name") + ".wav");
        // Named as a dependency before the check, so that this holds for a missing wave too.
        bench.DependOn(wave);
        if (!exists(wave))
            throw BakeError(cue.place, "there is no sound \"" + cue.Get("name") + "\"");
        MixInto(track, ReadWave(wave), std::min(cue.Number("at", 0), seconds), cue.Number("gain", 1));
    }
    // A clip without cues stays empty, which tells WriteClip to make no sound track; resizing
    // would give it a silent one.
    if (track.empty())
        return track;
    // The length is set first, so that the fade falls at the clip's end. A cue placed after the
    // end was moved to it, and is cut off here.
    track.resize(FramesIn(seconds));
    FadeOut(track, FadeOutSeconds);
    Normalise(track, SoundTrackLoudness);
    return track;
}

void Film(Workbench& bench, const SvgFile& storyboard, const std::string& language, const std::string& name)
{
    const XmlElement& root = storyboard.Root();
    double seconds = root.Number("data-seconds", 0);
    if (seconds < 0.1 || seconds > 600)
        throw BakeError(root.place, "a storyboard needs data-seconds, from 0.1 to 600");
    if (storyboard.Width() % 2 != 0 || storyboard.Height() % 2 != 0)
        throw BakeError(root.place, "the width and height of a clip must be even");

    std::vector<XmlElement> shapes = storyboard.Shapes();
    KeepLanguage(shapes, language);
    std::vector<Actor> actors;
    for (const XmlElement& shape : shapes)
        actors.emplace_back(storyboard, shape);

    auto draw = [&](Surface& frame, double time) {
        Pen pen = frame.NewPen();
        // A cairo pen with no colour set paints opaque black, which covers the previous picture.
        cairo_paint(pen.get());
        // Later shapes are painted over earlier ones, as in SVG.
        for (const Actor& actor : actors)
            actor.Draw(pen.get(), time);
    };
    // Rounds to whole pictures: 1.25 s is 37.5, which becomes 38.
    auto frameCount = static_cast<int>(std::round(seconds * FramesPerSecond));
    ClipPlan plan{storyboard.Width(), storyboard.Height(), frameCount, draw, SoundTrackOf(bench, root, seconds)};
    // The plan's draw function refers to the actors in this call, so the clip has to be written
    // before Film returns.
    bench.WriteWith(name + ".mp4", [&](const Path& file) { WriteClip(file, plan); });
}

} // namespace

void BakeStoryboard(Workbench& bench, const std::vector<Path>& sources)
{
    SvgFile storyboard(bench, sources.front());
    std::string name = sources.front().lexically_relative(bench.Content());
    // Cuts off the whole double extension: "a/b.storyboard.svg" becomes "a/b". The source's name
    // must end with it.
    name.resize(name.size() - StoryboardExtension.size());
    if (!DependsOnLanguage(storyboard.Root()))
        return Film(bench, storyboard, "", name);
    for (std::string_view language : Languages)
        Film(bench, storyboard, std::string(language), name + "_" + std::string(language));
}

} // namespace tov::bake

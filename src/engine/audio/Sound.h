#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tov
{
// Sixteen-bit samples of one or two channels, interleaved.
struct Samples
{
    int channels = 1;
    int rate = 44100;
    std::vector<std::int16_t> values;
};

// Something to hear. Its length is known at once, and its samples are fetched only for a speaker that plays it.
class Sound
{
public:
    // Null when the file is missing or holds no sound.
    static std::shared_ptr<const Sound> Open(std::string name, const std::filesystem::path& file);

    Sound(std::string name, double seconds, std::function<Samples()> source);

    // As it was asked for: "sfx/OpenMenu".
    const std::string& Name() const { return _name; }
    // In seconds, at pitch 1.
    float Length() const { return static_cast<float>(_seconds); }
    Samples Decode() const { return _source(); }

private:
    std::string _name;
    double _seconds;
    std::function<Samples()> _source;
};

using SoundPtr = std::shared_ptr<const Sound>;
} // namespace tov

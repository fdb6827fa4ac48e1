#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "engine/animation/Ease.h"

#include <functional>
#include <string>
#include <vector>

namespace tov
{

// A value at a time in seconds, and the ease by which it is reached from the key frame before.
template <class T>
struct KeyFrame
{
    float time = 0;
    T value{};
    Ease ease = Ease::InOutSine;
};

// What an Animator plays: how the named parts of an object move over time. A part is a path of children, the name of
// any descendant, or "" for the object itself; one that is missing is skipped, so a clip can serve several models.
// Moves, turns and scales are relative to where the part rests, and several on one part add up.
//
//     Clip::Looping(0.6f).Sway("LeftLeg", {30, 0, 0}).Sway("RightLeg", {-30, 0, 0}).Bob("Body", {0, 0.03f, 0}, 2)
//     Clip::Once(0.5f).Turn("Lid", {{0, {}}, {0.5f, {-100, 0, 0}, Ease::OutBack}}).Signal(0.2f, "Burst")
class Clip
{
public:
    template <class T>
    using Keys = std::vector<KeyFrame<T>>;

    enum class Property
    {
        Position,
        Rotation,
        Scale,
        Opacity,
        Tint,
        Shown
    };

    struct Track
    {
        std::string part;
        Property property;
        std::function<Vec4(float time)> sample;
    };

    struct Cue
    {
        float time = 0;
        std::string name;
        std::function<void()> call;
    };

    // An empty clip leaves every part at rest.
    Clip() = default;
    static Clip Once(float seconds);
    static Clip Looping(float seconds);

    // Key frames come in the order of their times. The first and the last hold before and after them.
    Clip& Move(std::string part, Keys<Vec3> offsets);
    Clip& Turn(std::string part, Keys<Vec3> degrees);
    Clip& Scale(std::string part, Keys<float> factors);
    Clip& Stretch(std::string part, Keys<Vec3> factors);
    // The opacity of the part and of all that is under it.
    Clip& Fade(std::string part, Keys<float> opacities);
    // The colour of the part's own image, label, sprite or mesh.
    Clip& Tint(std::string part, Keys<Color> colors);
    Clip& Show(std::string part, Keys<bool> shown);

    // Smooth waves to either side of rest, `waves` of them in the clip, starting `phase` (0 to 1) of a wave in.
    Clip& Bob(std::string part, Vec3 offset, int waves = 1, float phase = 0);
    Clip& Sway(std::string part, Vec3 degrees, int waves = 1, float phase = 0);
    Clip& Breathe(std::string part, Vec3 growth, int waves = 1, float phase = 0);
    // An even turn by these angles over the whole clip.
    Clip& Spin(std::string part, Vec3 degrees);

    // Raises the animator's Signalled event with this name, on each pass.
    Clip& Signal(float time, std::string name);
    // Calls a method of the owner, or any callable, on each pass while the owner lives.
    template <class Owner, class Listener>
    Clip& Call(float time, Owner& owner, Listener listener)
    {
        return AddCue({time, {}, Bind<>(owner, std::move(listener))});
    }

    float Length() const { return _length; }
    bool IsLooping() const { return _isLooping; }
    const std::vector<Track>& Tracks() const { return _tracks; }
    // By rising time.
    const std::vector<Cue>& Cues() const { return _cues; }

private:
    template <class T>
    Clip& AddKeys(std::string part, Property property, const Keys<T>& keys);
    Clip& AddWave(std::string part, Property property, Vec3 amplitude, int waves, float phase);
    Clip& AddCue(Cue cue);

    float _length = 0;
    bool _isLooping = false;
    std::vector<Track> _tracks;
    std::vector<Cue> _cues;
};

} // namespace tov

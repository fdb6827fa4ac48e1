#pragma once

#include "engine/audio/Sound.h"
#include "engine/render/Picture.h"

#include <stdexcept>

namespace tov
{
// A whole video file.
using ClipBytes = std::shared_ptr<const std::string>;

// A clip that cannot be played.
struct VideoError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Gives the picture that a clip shows at any time.
class PictureDecoder
{
public:
    // Pictures are scaled down to at most that many lines across their shorter side, unless it is 0.
    PictureDecoder(ClipBytes clip, int mostLines);
    ~PictureDecoder();

    int Width() const { return _width; }
    int Height() const { return _height; }
    double Length() const;
    // Null when it is the picture that was given last.
    const Picture* PictureAt(double seconds);

private:
    struct State;

    bool MoveTo(double seconds);

    std::unique_ptr<State> _state;
    int _width;
    int _height;
};

// No samples for a clip without sound.
Samples DecodeSoundTrack(const ClipBytes& clip);
} // namespace tov

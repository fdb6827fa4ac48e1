#pragma once

#include "bake/sound/Signal.h"
#include "bake/sprites/Surface.h"

#include <functional>

namespace tov::bake
{

inline constexpr int FramesPerSecond = 30;

struct ClipPlan
{
    // Both even.
    int width;
    int height;
    int frameCount;
    std::function<void(Surface& frame, double time)> draw;
    // Empty for a clip with no sound track.
    Signal sound;
};

// Encodes a clip as MP4 with H.264 and AAC, which every phone plays.
void WriteClip(const std::filesystem::path& file, const ClipPlan& plan);

} // namespace tov::bake

#pragma once

namespace tov
{
// How a picture with no nine-slice border takes up a rectangle of another shape.
enum class ImageFit
{
    Contain,
    Cover,
    Stretch
};

// The side from which an image fills up. The radial ones start at the top.
enum class Fill
{
    FromLeft,
    FromRight,
    FromBottom,
    FromTop,
    Clockwise,
    CounterClockwise
};
} // namespace tov

/*
 * Turns a clip into RGBA pictures on request, and its sound into one block of samples.
 * PictureDecoder keeps the frame on show and the one after it, so MoveTo can tell when the next is
 * due, and PictureAt converts a frame only when it has changed. DecodeSoundTrack reads its whole
 * stream in one go.
 */
#include "engine/video/Decoders.h"

#include "engine/video/MediaStream.h"

#include <utility>

extern "C"
{
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace tov
{
namespace
{
constexpr int LargestSide = 4096;
// Further ahead than this, seeking is cheaper than decoding every frame on the way.
constexpr double LongestCatchUp = 1.5;
// So that rounding cannot hold back a frame that is due exactly now.
constexpr double Slack = 0.001;
} // namespace

struct PictureDecoder::State
{
    explicit State(ClipBytes clip) : stream(std::move(clip), AVMEDIA_TYPE_VIDEO) {}
    ~State() { sws_freeContext(scaler); }

    MediaStream stream;
    MediaStream::Owned<AVFrame> current;
    MediaStream::Owned<AVFrame> next;
    double time = 0;
    SwsContext* scaler = nullptr;
    Picture picture;
};

PictureDecoder::PictureDecoder(ClipBytes clip, int mostLines)
    : _state(std::make_unique<State>(std::move(clip))), _width(_state->stream.Format().width),
      _height(_state->stream.Format().height)
{
    const int lines = std::min(_width, _height);
    if (lines <= 0 || std::max(_width, _height) > LargestSide || Length() <= 0)
        throw VideoError("the clip is empty or its picture too large");
    // Only ever scales down: 1920 by 1080 with at most 720 lines becomes 1280 by 720. The limit on
    // the sides keeps these products far within an int.
    if (mostLines > 0 && lines > mostLines)
    {
        _width = _width * mostLines / lines;
        _height = _height * mostLines / lines;
    }
}

PictureDecoder::~PictureDecoder() = default;

double PictureDecoder::Length() const
{
    return _state->stream.Length();
}

// The same picture is filled again for each new frame, so a pointer from an earlier call shows the
// newer pixels.
const Picture* PictureDecoder::PictureAt(double seconds)
{
    if (!MoveTo(seconds))
        return nullptr;
    State& state = *_state;
    const AVFrame& frame = *state.current;
    // Reuses the scaler while the frames keep their size and format, and replaces it when they
    // change.
    state.scaler =
        sws_getCachedContext(state.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), _width,
                             _height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state.scaler)
        return nullptr;
    // The scaler works in blocks of pixels and may write past the end of the last row, hence the spare rows.
    if (state.picture.IsEmpty())
    {
        // The spare rows hold at least 64 pixels: a width of 10 gets 7 of them, a width of 1280
        // gets 1. The height is then set back, so that they do not count as picture.
        state.picture = Picture(_width, _height + 64 / _width + 1);
        state.picture.height = _height;
    }
    std::uint8_t* planes[4] = {state.picture.pixels.data()};
    const int strides[4] = {_width * 4};
    sws_scale(state.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return &state.picture;
}

// Whether another frame became the current one.
bool PictureDecoder::MoveTo(double seconds)
{
    State& state = *_state;
    // Going back needs a seek, as frames only come forwards. The distance is measured from the
    // time last asked for, not from the frame on show.
    if (!state.current || seconds < state.time || seconds > state.time + LongestCatchUp)
    {
        state.stream.Seek(seconds);
        state.current.reset();
        state.next = state.stream.NextFrame();
    }
    state.time = seconds;
    bool moved = false;
    // With frames at 0, 0.04 and 0.08, asking for 0.05 shows the second and holds the third. After
    // a seek the first frame is taken even if it is late, and past the end the last one stays.
    while (state.next && (!state.current || state.stream.TimeOf(*state.next) <= seconds + Slack))
    {
        state.current = std::exchange(state.next, state.stream.NextFrame());
        moved = true;
    }
    return moved;
}

Samples DecodeSoundTrack(const ClipBytes& clip)
{
    Samples samples{.channels = 2};
    std::optional<MediaStream> stream;
    try
    {
        stream.emplace(clip, AVMEDIA_TYPE_AUDIO);
    }
    catch (const VideoError&)
    {
        // A stream that cannot be opened counts as silence, not as an error.
        return samples;
    }

    SwrContext* resampler = swr_alloc();
    while (const auto frame = stream->NextFrame())
    {
        const MediaStream::Owned<AVFrame> converted(av_frame_alloc());
        av_channel_layout_default(&converted->ch_layout, samples.channels);
        converted->sample_rate = samples.rate;
        converted->format = AV_SAMPLE_FMT_S16;
        // Sets the resampler up from the first pair of frames, and allocates the output itself. On
        // a failure the samples gathered so far are kept.
        if (swr_convert_frame(resampler, converted.get(), frame.get()) < 0)
            break;
        const auto* first = reinterpret_cast<const std::int16_t*>(converted->data[0]);
        samples.values.insert(samples.values.end(), first, first + converted->nb_samples * samples.channels);
    }
    swr_free(&resampler);
    return samples;
}
} // namespace tov

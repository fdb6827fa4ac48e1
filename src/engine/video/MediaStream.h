#pragma once

#include "engine/video/Decoders.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace tov
{
std::string DescribeMediaError(int code);

// The decoded frames of one stream of a clip in memory. For the video sources only, since it brings in the codecs.
class MediaStream
{
public:
    struct Release
    {
        void operator()(AVIOContext* reader) const;
        void operator()(AVFormatContext* container) const { avformat_close_input(&container); }
        void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
        void operator()(AVPacket* packet) const { av_packet_free(&packet); }
        void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    };
    template <class T>
    using Owned = std::unique_ptr<T, Release>;

    // Throws a VideoError when the clip is unreadable or has no such stream.
    MediaStream(ClipBytes clip, AVMediaType type);

    const AVCodecParameters& Format() const { return *_stream->codecpar; }
    double Length() const;
    double TimeOf(const AVFrame& frame) const;

    // Null after the last one.
    Owned<AVFrame> NextFrame();
    // Goes to the last key frame that is not after this time.
    void Seek(double seconds);

private:
    static int ReadBytes(void* self, std::uint8_t* target, int count);
    static std::int64_t SeekBytes(void* self, std::int64_t offset, int whence);
    void OpenContainer();
    std::int64_t StartTime() const;

    ClipBytes _clip;
    std::int64_t _offset = 0;
    Owned<AVIOContext> _reader;
    Owned<AVFormatContext> _container;
    Owned<AVCodecContext> _codec;
    const AVStream* _stream = nullptr;
};
} // namespace tov

/*
 * Lets FFmpeg read a clip from memory through ReadBytes and SeekBytes, and decodes one of its
 * streams. NextFrame feeds packets to the codec until a frame comes out, and Seek moves both the
 * container and the codec. Times are seconds from the stream's own start. The reader holds the
 * object's address, so a MediaStream must stay where it was built.
 */
#include "engine/video/MediaStream.h"

#include <algorithm>

namespace tov
{
namespace
{
int Check(int result)
{
    if (result < 0)
        throw VideoError(DescribeMediaError(result));
    return result;
}
} // namespace

std::string DescribeMediaError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(code, text, sizeof text);
    return text;
}

void MediaStream::Release::operator()(AVIOContext* reader) const
{
    // The library may have replaced the buffer it was given, so the current one is freed, and
    // before the reader that points to it.
    av_free(reader->buffer);
    avio_context_free(&reader);
}

MediaStream::MediaStream(ClipBytes clip, AVMediaType type) : _clip(std::move(clip))
{
    av_log_set_level(AV_LOG_QUIET);
    OpenContainer();
    const AVCodec* decoder = nullptr;
    // Throws here when the clip has no stream of this type or no decoder for it.
    _stream = _container->streams[Check(av_find_best_stream(_container.get(), type, -1, -1, &decoder, 0))];
    _codec.reset(avcodec_alloc_context3(decoder));
    Check(avcodec_parameters_to_context(_codec.get(), _stream->codecpar));
    _codec->pkt_timebase = _stream->time_base;
    Check(avcodec_open2(_codec.get(), decoder, nullptr));
}

double MediaStream::Length() const
{
    // 450000 ticks of 1/90000 make 5 seconds. Without a stream length the container's is used, and
    // an unknown one becomes 0.
    if (_stream->duration > 0)
        return static_cast<double>(_stream->duration) * av_q2d(_stream->time_base);
    return static_cast<double>(std::max<std::int64_t>(_container->duration, 0)) / AV_TIME_BASE;
}

double MediaStream::TimeOf(const AVFrame& frame) const
{
    return (static_cast<double>(frame.best_effort_timestamp) - static_cast<double>(StartTime())) *
           av_q2d(_stream->time_base);
}

MediaStream::Owned<AVFrame> MediaStream::NextFrame()
{
    Owned<AVFrame> frame(av_frame_alloc());
    const Owned<AVPacket> packet(av_packet_alloc());
    int result = 0;
    // The codec asks for input until it has enough for a frame. At the end of the clip an empty
    // packet makes it give out the frames it still holds, and packets of other streams are
    // dropped.
    while ((result = avcodec_receive_frame(_codec.get(), frame.get())) == AVERROR(EAGAIN))
    {
        if (av_read_frame(_container.get(), packet.get()) < 0)
            avcodec_send_packet(_codec.get(), nullptr);
        else if (packet->stream_index == _stream->index)
            avcodec_send_packet(_codec.get(), packet.get());
        av_packet_unref(packet.get());
    }
    return result == 0 ? std::move(frame) : nullptr;
}

void MediaStream::Seek(double seconds)
{
    const auto time = static_cast<std::int64_t>(seconds / av_q2d(_stream->time_base)) + StartTime();
    av_seek_frame(_container.get(), _stream->index, time, AVSEEK_FLAG_BACKWARD);
    // Drops frames held from the old position, and lets decoding resume after the end was reached.
    // The next frames may still lie before the time asked for.
    avcodec_flush_buffers(_codec.get());
}

int MediaStream::ReadBytes(void* self, std::uint8_t* target, int count)
{
    auto& stream = *static_cast<MediaStream*>(self);
    // An offset past the end must stop here, because copying from there would throw.
    if (stream._offset >= std::ssize(*stream._clip))
        return AVERROR_EOF;
    const auto copied = static_cast<int>(stream._clip->copy(reinterpret_cast<char*>(target), count, stream._offset));
    stream._offset += copied;
    return copied;
}

std::int64_t MediaStream::SeekBytes(void* self, std::int64_t offset, int whence)
{
    auto& stream = *static_cast<MediaStream*>(self);
    // This is a question about the size and must not move the offset.
    if (whence == AVSEEK_SIZE)
        return std::ssize(*stream._clip);
    if (whence != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    return stream._offset = offset;
}

void MediaStream::OpenContainer()
{
    constexpr int BufferSize = 1 << 15;
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    _reader.reset(avio_alloc_context(buffer, BufferSize, 0, this, ReadBytes, nullptr, SeekBytes));
    AVFormatContext* container = avformat_alloc_context();
    container->pb = _reader.get();
    // Plain containers only: a playlist would have other files and addresses opened.
    container->format_whitelist = av_strdup("mp4,matroska,ogg");
    // A failed open frees the container itself, so it gets its owner only afterwards.
    Check(avformat_open_input(&container, nullptr, nullptr, nullptr));
    _container.reset(container);
    Check(avformat_find_stream_info(container, nullptr));
}

std::int64_t MediaStream::StartTime() const
{
    return _stream->start_time == AV_NOPTS_VALUE ? 0 : _stream->start_time;
}
} // namespace tov

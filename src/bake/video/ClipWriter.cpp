/*
 * Encodes drawn pictures and an optional sound signal into an MP4 file with FFmpeg. WriteClip sets
 * up a Track for each stream before it writes the header, since the header describes them all. It
 * then feeds the whole sound and after it the pictures, and the container weaves their packets
 * together by time. FFmpeg objects are held by Owned, and calls wrapped in Check throw on failure,
 * so an exception frees what was opened.
 */
#include "bake/video/ClipWriter.h"

#include <optional>
#include <stdexcept>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace tov::bake
{

namespace
{

// One deleter for all the FFmpeg types; the pointer's type picks the call that frees it.
struct Release
{
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(AVFormatContext* container) const
    {
        // Closes the file when an exception cut the writing short. After a normal end the pointer
        // is already null, and this does nothing.
        avio_closep(&container->pb);
        avformat_free_context(container);
    }
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

// FFmpeg reports failure as a negative number; zero and above are successes.
void Check(int result)
{
    if (result >= 0)
        return;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(std::string("cannot encode the clip: ") + reason);
}

// One stream of the container, with its encoder.
class Track
{
public:
    Track(AVFormatContext& container, AVCodecID codecId, const std::function<void(AVCodecContext&)>& configure)
        : _container(container)
    {
        const AVCodec* encoder = avcodec_find_encoder(codecId);
        Check(encoder ? 0 : AVERROR_ENCODER_NOT_FOUND);
        _codec.reset(avcodec_alloc_context3(encoder));
        // MP4 stores the codec's headers once for the stream, not in the packets. The flag must be
        // set before the encoder is opened.
        _codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        configure(*_codec);
        Check(avcodec_open2(_codec.get(), encoder, nullptr));
        _stream = avformat_new_stream(&container, nullptr);
        // Only a wish: writing the header may choose another time base for the stream, so Encode
        // converts from the codec's to the stream's.
        _stream->time_base = _codec->time_base;
        Check(avcodec_parameters_from_context(_stream->codecpar, _codec.get()));
    }

    // An empty picture, or block of samples, of the kind that the encoder takes.
    Owned<AVFrame> NewFrame(int64_t time) const
    {
        // Fills in the fields of both kinds. A sound codec has no width or height, and that tells
        // av_frame_get_buffer to allocate samples instead of a picture. The time counts in the
        // codec's time base: pictures for one track, samples for the other.
        Owned<AVFrame> frame(av_frame_alloc());
        frame->pts = time;
        frame->format = _stream->codecpar->format;
        frame->width = _codec->width;
        frame->height = _codec->height;
        frame->nb_samples = _codec->frame_size;
        frame->ch_layout = _codec->ch_layout;
        Check(av_frame_get_buffer(frame.get(), 0));
        return frame;
    }

    // Null ends the track.
    void Encode(const AVFrame* frame)
    {
        Check(avcodec_send_frame(_codec.get(), frame));
        Owned<AVPacket> packet(av_packet_alloc());
        // An encoder may hold frames back, so one frame can yield no packet or several. The null
        // frame brings out the rest.
        while (avcodec_receive_packet(_codec.get(), packet.get()) == 0)
        {
            // Must come before the rescaling, while one unit is still one picture or one sample.
            packet->duration = std::max<int64_t>(packet->duration, 1);
            av_packet_rescale_ts(packet.get(), _codec->time_base, _stream->time_base);
            packet->stream_index = _stream->index;
            // Takes over the packet's data and leaves it blank, so the same packet can be filled
            // again.
            Check(av_interleaved_write_frame(&_container, packet.get()));
        }
    }

private:
    AVFormatContext& _container;
    Owned<AVCodecContext> _codec;
    AVStream* _stream = nullptr;
};

void ConfigurePictures(AVCodecContext& codec, const ClipPlan& plan)
{
    codec.width = plan.width;
    codec.height = plan.height;
    // This format keeps one colour sample for each 2 by 2 pixels, hence the even width and height.
    codec.pix_fmt = AV_PIX_FMT_YUV420P;
    // swscale converts with these coefficients by default; the tag makes players decode the
    // colours with the same ones.
    codec.colorspace = AVCOL_SPC_SMPTE170M;
    codec.time_base = {1, FramesPerSecond};
    codec.framerate = {FramesPerSecond, 1};
    // A key frame every second keeps seeking cheap.
    codec.gop_size = FramesPerSecond;
    // Without B-frames, packets come out in the order in which the pictures are shown.
    codec.max_b_frames = 0;
    av_opt_set(codec.priv_data, "preset", "superfast", 0);
}

void ConfigureSound(AVCodecContext& codec)
{
    // Planar floats: each channel has its own plane, as EncodeSound writes them.
    codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec.sample_rate = SampleRate;
    codec.time_base = {1, SampleRate};
    codec.bit_rate = 128'000;
    av_channel_layout_default(&codec.ch_layout, 2);
    av_opt_set(codec.priv_data, "aac_coder", "fast", 0);
}

void EncodePictures(Track& track, const ClipPlan& plan)
{
    // RGB32 is a 32-bit pixel in the machine's byte order, as cairo stores it. Both sizes are
    // equal, so only the format changes.
    Owned<SwsContext> converter(sws_getContext(plan.width, plan.height, AV_PIX_FMT_RGB32, plan.width, plan.height,
                                               AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    Surface surface(plan.width, plan.height);
    for (int index = 0; index < plan.frameCount; ++index)
    {
        // The one surface serves for all pictures and still holds the last one, so draw has to
        // cover it. Index 45 is drawn at 1.5 s.
        plan.draw(surface, static_cast<double>(index) / FramesPerSecond);
        // A new frame each time, because the encoder may still refer to earlier ones.
        Owned<AVFrame> frame = track.NewFrame(index);
        const uint8_t* planes[4] = {reinterpret_cast<const uint8_t*>(surface.Pixels())};
        int strides[4] = {plan.width * 4};
        sws_scale(converter.get(), planes, strides, 0, plan.height, frame->data, frame->linesize);
        track.Encode(frame.get());
    }
    track.Encode(nullptr);
}

void EncodeSound(Track& track, const Signal& sound)
{
    for (size_t next = 0; next < sound.size();)
    {
        Owned<AVFrame> frame = track.NewFrame(static_cast<int64_t>(next));
        // The last block may be short: with blocks of 1024, a sound of 2500 goes in as 1024, 1024
        // and 452.
        frame->nb_samples = static_cast<int>(std::min<size_t>(frame->nb_samples, sound.size() - next));
        for (int index = 0; index < frame->nb_samples; ++index, ++next)
            for (int channel : {0, 1})
                reinterpret_cast<float*>(frame->data[channel])[index] = sound[next][channel];
        track.Encode(frame.get());
    }
    track.Encode(nullptr);
}

} // namespace

void WriteClip(const std::filesystem::path& file, const ClipPlan& plan)
{
    // This setting holds for the whole process, not just for this clip.
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* opened = nullptr;
    Check(avformat_alloc_output_context2(&opened, nullptr, "mp4", nullptr));
    Owned<AVFormatContext> container(opened);
    // The sound is encoded first, and must wait for the pictures to be woven in with them.
    container->max_interleave_delta = 0;

    // Declared after the container, so the tracks, which refer to it, are destroyed before it.
    Track pictures(*container, AV_CODEC_ID_H264, [&](AVCodecContext& codec) { ConfigurePictures(codec, plan); });
    std::optional<Track> sound;
    if (!plan.sound.empty())
        sound.emplace(*container, AV_CODEC_ID_AAC, ConfigureSound);

    // The prefix keeps a colon in the path from being read as the end of a protocol's name.
    Check(avio_open(&container->pb, ("file:" + file.string()).c_str(), AVIO_FLAG_WRITE));
    Check(avformat_write_header(container.get(), nullptr));
    if (sound)
        EncodeSound(*sound, plan.sound);
    EncodePictures(pictures, plan);
    // Writes out the packets still waiting to be interleaved, then completes the file's index.
    Check(av_write_trailer(container.get()));
    // Closed here and not left to Release, so that a failed last write is reported.
    Check(avio_closep(&container->pb));
}

} // namespace tov::bake

/*
 * Fetches a clip's bytes from a file or an address, decodes them, and moves picture and sound on
 * by real time. Prepare's answer comes back through the main queue and ends in Open or Fail; from
 * then on OnUpdate advances _position while the clip plays. Prepare clears both the position and
 * the wish to play, so Play and Seek belong after it, and are remembered until the clip opens.
 */
#include "engine/video/VideoPlayer.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/MainQueue.h"
#include "engine/assets/Assets.h"
#include "engine/video/Download.h"
#include "engine/video/VideoTexture.h"

#include <future>

namespace tov
{
namespace
{
// "video/house_ad" becomes the content file "video/house_ad.mp4"; an absolute path skips the
// content lookup.
std::filesystem::path FileOf(const std::string& source)
{
    if (source.starts_with('/'))
        return source;
    return Assets::Get().PathOf(source.ends_with(".mp4") ? source : source + ".mp4");
}
} // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare(const std::string& source)
{
    Close();
    // The answer carries the number of its own Prepare. If a second Prepare raises _request from 1
    // to 2, the first answer still holds 1 and is dropped before it touches the new download.
    auto arrive = Bind<Fetched>(*this, [this, source, request = _request](Fetched& fetched) {
        if (request != _request)
            return;
        _download.reset();
        if (fetched.failure.empty())
            Open(source, std::move(fetched.bytes));
        else
            Fail(source, fetched.failure);
    });
    auto deliver = [arrive](Fetched fetched) {
        MainQueue::Post([arrive, fetched = std::move(fetched)]() mutable { arrive(std::move(fetched)); });
    };

    if (source.starts_with("http://") || source.starts_with("https://"))
        _download = std::make_unique<Download>(source, deliver);
    else if (std::error_code missing; std::filesystem::is_regular_file(FileOf(source), missing))
        deliver({.bytes = ReadFile(FileOf(source)).value_or("")});
    else
        deliver({.failure = "there is no such file"});
}

void VideoPlayer::Play()
{
    if (std::exchange(_wantsToPlay, true))
        return;
    // At 12 of 12 seconds the clip starts over from 0. Before it is ready _length is 0, so the
    // position asked for is kept instead.
    Seek(_position < _length || !IsReady() ? _position : 0);
}

void VideoPlayer::Pause()
{
    _wantsToPlay = false;
    _voice.reset();
}

void VideoPlayer::Stop()
{
    Pause();
    Seek(0);
}

void VideoPlayer::Seek(double seconds)
{
    _position = std::max(seconds, 0.0);
    if (!IsReady())
        return;
    _position = std::min(_position, _length);
    _texture->Show(_position);
    RestartSound();
}

void VideoPlayer::OnUpdate()
{
    if (!IsPlaying())
        return;
    _position = std::min(_position + Time::RealDelta(), _length);
    _texture->Show(_position);
    if (_voice)
        _voice->Advance(Time::RealDelta(), {_volume});
    if (_position < _length)
        return;
    if (_loop)
        Seek(0);
    else
        Pause();
    // Raised last, when Pause has already cleared _wantsToPlay, so that a handler's Play is not
    // ignored.
    Finished.Raise();
}

void VideoPlayer::Close()
{
    ++_request;
    Pause();
    _download.reset();
    _texture.reset();
    _frame.reset();
    _soundTrack.reset();
    _position = 0;
    _length = 0;
}

void VideoPlayer::Open(const std::string& source, std::string bytes)
{
    try
    {
        // The decoder and the sound task share the bytes, so neither depends on how long the other
        // lives.
        const auto clip = std::make_shared<const std::string>(std::move(bytes));
        auto decoder = std::make_unique<PictureDecoder>(clip, _quality);
        _length = decoder->Length();
        // The sound is decoded while the clip waits to be played, so that it is heard the moment the clip plays.
        auto track = std::async(std::launch::async, [clip] { return DecodeSoundTrack(clip); }).share();
        _soundTrack = std::make_shared<Sound>(source, _length, [track] { return track.get(); });
        _texture = std::make_shared<VideoTexture>(std::move(decoder));
    }
    catch (const VideoError& error)
    {
        return Fail(source, error.what());
    }
    _frame = Sprite::Of(_texture);
    // Applies a Seek made while the clip was loading, and starts the voice if Play was called.
    Seek(_position);
    Ready.Raise();
}

void VideoPlayer::Fail(const std::string& source, const std::string& reason)
{
    // The query of an address may hold an access token.
    log::Warning("Cannot play the video {}: {}", source.substr(0, source.find('?')), reason);
    // Clears what Open had set before it threw, and comes before the event so that a handler can
    // call Prepare.
    Close();
    Failed.Raise(reason);
}

void VideoPlayer::RestartSound()
{
    _voice.reset();
    if (IsPlaying())
        _voice.emplace(_soundTrack, VoiceSettings{_volume}, _position);
}
} // namespace tov

#pragma once

#include "engine/audio/Voice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <optional>

namespace tov
{
class Download;
class VideoTexture;

// Plays a clip, with its sound, into a picture that an image can show. It runs in real time, whatever the time scale,
// and decodes only the frames that are drawn.
class VideoPlayer : public Component
{
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Forgets the current clip and opens another: one of the content ("video/house_ad"), a file by its absolute path,
    // or an http(s) address. Ready or Failed follows, in a later frame.
    void Prepare(const std::string& source);
    // Asked for before it is ready, it starts then. After the end it starts again.
    void Play();
    void Pause();
    // Pauses and goes back to the beginning.
    void Stop();
    void Seek(double seconds);

    bool IsReady() const { return _texture != nullptr; }
    bool IsPlaying() const { return IsReady() && _wantsToPlay; }
    double Position() const { return _position; }
    double Length() const { return _length; }
    // Null until it is ready. Its size has the clip's proportions.
    const SpritePtr& Frame() const { return _frame; }

    // The most lines (across the shorter side) that the next clip prepared is shown with; 0 for all that it has.
    int _quality = 0;
    float _volume = 1;
    // A clip that loops raises Finished at the end of each round.
    bool _loop = false;

    Event<> Ready;
    Event<> Finished;
    // With the reason.
    Event<std::string> Failed;

protected:
    void OnUpdate() override;
    void OnDisable() override { Pause(); }
    void OnDestroy() override { Close(); }

private:
    void Close();
    void Open(const std::string& source, std::string bytes);
    void Fail(const std::string& source, const std::string& reason);
    void RestartSound();

    std::unique_ptr<Download> _download;
    // Tells the answer to the latest Prepare from those to earlier ones.
    int _request = 0;
    std::shared_ptr<VideoTexture> _texture;
    SpritePtr _frame;
    SoundPtr _soundTrack;
    std::optional<Voice> _voice;
    double _position = 0;
    double _length = 0;
    bool _wantsToPlay = false;
};
} // namespace tov

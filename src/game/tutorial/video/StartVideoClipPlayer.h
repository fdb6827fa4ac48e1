#pragma once

#include "game/services/Singleton.h"
#include "platform/Platform.h"

namespace tov
{
class Button;
class Group;
class Image;
class TranslateObject;
class VideoPlayer;

// Offers a newcomer the intro clip once, right after start-up: the invitation, then the clip in the player's language
// with a skip button. Watching or declining it marks it seen, on the device and in the player's record.
class StartVideoClipPlayer : public Component
{
public:
    static constexpr const char* PlayedOnceKey = "start_video_played_once";
    static constexpr const char* SettingsPath = "Jsons/startVideoURL";

    static bool DoesStartVideoPlayedOnce() { return platform::Prefs().GetInt(PlayedOnceKey) == 1; }
    // The lines that a "quality" text stands for; 720 for any other.
    static int QualityLines(std::string_view quality);

    // Prepares the clip of the current language, unless it is prepared already.
    Task<> PreLoadVideo();
    void ShowMessage();

    Ref<Button> _skipButton;
    Ref<VideoPlayer> _videoPlayer;
    Ref<Image> _picture;
    std::vector<Ref<TranslateObject>> _translatedObjects;
    Ref<Object> _canvas;
    Ref<Group> _canvasGroup;
    Ref<Group> _overlay;
    Ref<Object> _sprinner;
    Ref<Group> _messageCanvasGrounp;
    Ref<Button> _playVideoButton;
    Ref<Button> _skipVideoButton;
    Ref<Object> _readyParticle;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;

    Task<> FetchQuality();
    Task<> FetchWaitingTime();
    // The link of the current language, or empty.
    Task<std::string> FetchLink();
    void OnVideoReadyToStart();
    void PlayButtonClicked();
    void SkipButtonClicked() { VideoCompleted(); }
    void EndVideo() { VideoCompleted(); }
    Task<> PlayVideo();
    void HidePlayButton();
    Task<> HideOverLay();
    Task<> VideoCompleted();
    void Prepare(std::string link);

    bool _isCompleted = false;
    std::string _currentUrl;
    std::string _currenLanguage;
    bool _readyToPlay = false;
    // The link being prepared could not be loaded: there is nothing to wait for.
    bool _failedToLoad = false;
    bool _waitingToPlay = false;
    bool _isPlaying = false;
    // Playback has started behind the lifted cover; only then does focus resume it.
    bool _hasBegun = false;
    float _additionalWaitingTime = 0;
};

void RegisterStartVideoTemplate();
} // namespace tov

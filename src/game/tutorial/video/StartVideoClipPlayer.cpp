/*
 * Carries the intro clip from invitation to end. ShowMessage opens the invitation and starts
 * PreLoadVideo, which reads the settings and link and prepares the clip. The play button only
 * raises _waitingToPlay; OnUpdate starts PlayVideo once the clip is ready too. The finished clip,
 * both skip buttons and a failed reload meet in VideoCompleted, which records the clip as seen and
 * destroys the object.
 */
#include "game/tutorial/video/StartVideoClipPlayer.h"

#include "core/Text.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
std::string CurrentLanguage()
{
    // The text serves twice: it is compared with _currenLanguage to notice a change, and it is the
    // last part of the link's database path.
    return TranslationManager::Exists() ? EnumName(TranslationManager::Instance()->CurrentLanguageCode) : "EN_US";
}

constexpr float MusicFadeSeconds = 0.5f;
constexpr float CoverFadeSeconds = 0.5f;
// The music is still fading for this long when the clip's sound begins.
constexpr float MusicOverlapSeconds = 0.1f;

void SetShown(Group& group, bool shown)
{
    group._interactable = group._blocksRays = shown;
}
} // namespace

int StartVideoClipPlayer::QualityLines(std::string_view quality)
{
    // The whole text has to match: "480" gives 480, while "1080p" matches none and falls to 720.
    for (const int lines : {360, 480, 720, 1080})
        if (quality == std::to_string(lines))
            return lines;
    return 720;
}

void StartVideoClipPlayer::OnCreate()
{
    _canvas->SetActive(false);
    _readyParticle->SetActive(false);
    _playVideoButton->SetInteractable(false);
    _messageCanvasGrounp->_opacity = 0;
    SetShown(*_messageCanvasGrounp, false);
    _skipButton->GetObject().SetActive(false);
    _skipButton->Clicked.Add(*this, &StartVideoClipPlayer::EndVideo);
    _videoPlayer->Finished.Add(*this, [this] { VideoCompleted(); });
    _videoPlayer->Ready.Add(*this, &StartVideoClipPlayer::OnVideoReadyToStart);
    _videoPlayer->Failed.Add(*this, [this](const std::string& reason) {
        log::Warning("The intro clip: {}", reason);
        _failedToLoad = true;
    });
    _playVideoButton->Clicked.Add(*this, &StartVideoClipPlayer::PlayButtonClicked);
    _skipVideoButton->Clicked.Add(*this, &StartVideoClipPlayer::SkipButtonClicked);
}

Task<> StartVideoClipPlayer::FetchQuality()
{
    const Snapshot quality =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, std::string(SettingsPath) + "/quality");
    if (quality.Exists())
        _videoPlayer->_quality = QualityLines(quality.GetValue().AsText());
}

Task<> StartVideoClipPlayer::FetchWaitingTime()
{
    const Snapshot waiting =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, std::string(SettingsPath) + "/waiting_time");
    if (!waiting.Exists())
        co_return;
    // "2.5" waits 2.5 seconds, and "0" waits none without a message. "-1" or "abc" is logged and
    // also becomes 0. A missing entry has returned above and leaves the earlier value as it was.
    const std::optional<double> seconds = text::ParseDouble(text::Trim(waiting.GetValue().AsText()));
    if (!seconds || *seconds < 0)
        log::Error("The intro clip's waiting_time \"{}\" is no number of seconds; it waits none",
                   waiting.GetValue().AsText());
    _additionalWaitingTime = seconds && *seconds > 0 ? static_cast<float>(*seconds) : 0;
}

Task<std::string> StartVideoClipPlayer::FetchLink()
{
    const Snapshot link =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, std::string(SettingsPath) + "/" + _currenLanguage);
    co_return link.Exists() ? link.GetValue().AsText() : std::string();
}

void StartVideoClipPlayer::Prepare(std::string link)
{
    _currentUrl = std::move(link);
    _playVideoButton->SetInteractable(false);
    // Both flags are cleared before the player starts on the new link, so that what they say
    // afterwards is about this link and not the one before.
    _readyToPlay = false;
    _failedToLoad = false;
    _videoPlayer->Prepare(_currentUrl);
}

Task<> StartVideoClipPlayer::PreLoadVideo()
{
    if (CurrentLanguage() == _currenLanguage)
        co_return;
    // Stored before the first wait, so a second call during the fetches returns at once instead of
    // preparing the clip twice.
    _currenLanguage = CurrentLanguage();
    co_await FetchQuality();
    co_await FetchWaitingTime();
    if (const std::string link = co_await FetchLink(); !link.empty() && link != _currentUrl)
        Prepare(link);
}

void StartVideoClipPlayer::ShowMessage()
{
    _canvas->SetActive(true);
    for (const Ref<TranslateObject>& text : _translatedObjects)
        if (text)
            text->Refresh();
    _canvasGroup->_opacity = 0;
    tween::Fade(*_canvasGroup, 1, 0.2f);
    Object& message = _messageCanvasGrounp->GetObject();
    message.SetScale(0);
    tween::Fade(*_messageCanvasGrounp, 1, 0.2f).SetDelay(0.2f);
    tween::Scale(message, 1, 0.3f).SetDelay(0.2f).SetEase(Ease::OutBack);
    SetShown(*_messageCanvasGrounp, true);
    // Not awaited: the invitation shows while the clip loads, and the play button stays locked
    // until OnVideoReadyToStart.
    PreLoadVideo();
}

void StartVideoClipPlayer::OnVideoReadyToStart()
{
    // Only the first Ready after a Prepare goes on; a later one would otherwise seek back to the
    // start in the middle of playback.
    if (std::exchange(_readyToPlay, true))
        return;
    _videoPlayer->Seek(0);
    _picture->SetSprite(_videoPlayer->Frame());
    _playVideoButton->SetInteractable(true);
    _readyParticle->SetActive(true);
    _sprinner->SetActive(false);
}

void StartVideoClipPlayer::PlayButtonClicked()
{
    tween::Fade(*_messageCanvasGrounp, 0, 0.2f);
    tween::Scale(_messageCanvasGrounp->GetObject(), 0, 0.3f).SetEase(Ease::InBack);
    SetShown(*_messageCanvasGrounp, false);
    _waitingToPlay = true;
}

void StartVideoClipPlayer::OnUpdate()
{
    if (!_isPlaying && _waitingToPlay && _readyToPlay)
        PlayVideo();
}

Task<> StartVideoClipPlayer::PlayVideo()
{
    // Raised before the first wait, because OnUpdate would otherwise start another PlayVideo on
    // the next frame.
    if (std::exchange(_isPlaying, true))
        co_return;
    if (CurrentLanguage() != _currenLanguage)
    {
        _currenLanguage = CurrentLanguage();
        co_await FetchQuality();
        co_await FetchWaitingTime();
        // The new language's clip is prepared before it plays; without one, the clip already prepared plays.
        if (const std::string link = co_await FetchLink(); !link.empty() && link != _currentUrl)
        {
            Prepare(link);
            // Prepare has cleared both flags, so the wait ends with the new clip's own Ready or
            // Failed.
            co_await Until([this] { return _readyToPlay || _failedToLoad; });
            // A clip that cannot be loaded is as good as skipped: the player is not left before a blank cover.
            if (!_readyToPlay)
                co_return co_await VideoCompleted();
        }
    }
    // The music fades out over the wait and the cover's fade, and the clip's sound follows it without a silence. It
    // goes on from there after the clip.
    if (const Ref<Audio_Manager> audio = Audio_Manager::Instance())
        audio->HoldMusic(_additionalWaitingTime + CoverFadeSeconds + MusicOverlapSeconds);
    HidePlayButton();
    // With a waiting time of 2, the clip starts after 2 + 0.5 = 2.5 seconds, and the music was
    // given 2 + 0.5 + 0.1 = 2.6.
    co_await Seconds(_additionalWaitingTime);
    co_await HideOverLay();
    _hasBegun = true;
    _videoPlayer->Play();
}

void StartVideoClipPlayer::HidePlayButton()
{
    _playVideoButton->SetInteractable(false);
    _readyParticle->SetActive(false);
    tween::Scale(_playVideoButton->GetObject(), 0, 0.5f).SetEase(Ease::InBack);
    // The spinner takes the button's place during the additional wait; HideOverLay turns it off
    // again.
    _sprinner->SetActive(true);
}

Task<> StartVideoClipPlayer::HideOverLay()
{
    _isPlaying = true;
    tween::Fade(*_overlay, 0, CoverFadeSeconds);
    SetShown(*_overlay, false);
    _skipButton->GetObject().SetActive(true);
    _sprinner->SetActive(false);
    co_await Seconds(CoverFadeSeconds);
}

void StartVideoClipPlayer::OnFocus(bool focused)
{
    // Before playback the focus must not start the clip behind its cover, and after completion it
    // must not restart one that is being closed.
    if (!_hasBegun || _isCompleted)
        return;
    if (focused)
        _videoPlayer->Play();
    else
        _videoPlayer->Pause();
}

Task<> StartVideoClipPlayer::VideoCompleted()
{
    // Several endings can arrive for one clip, such as a skip just before Finished; the first one
    // wins.
    if (std::exchange(_isCompleted, true))
        co_return;
    // The device's mark is set before the database is asked, so it stands even when the write
    // below fails.
    platform::Prefs().SetInt(PlayedOnceKey, 1);
    _videoPlayer->Pause();
    if (const Outcome<> written =
            co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, "haveSeenStartVideo", true).Settled();
        !written)
        log::Error("The intro clip could not be marked seen: {}", written.Error());
    // The lines after this use no member of the component; keep it so, since its object is being
    // destroyed.
    GetObject().Destroy();
    if (const Ref<Audio_Manager> audio = Audio_Manager::Instance())
        audio->ResumeMusic(MusicFadeSeconds);
}
} // namespace tov

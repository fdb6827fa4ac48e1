/*
 * Pages through the slides of one minigame, as pictures or silent looping clips, each with a
 * caption and a row of dots. Initialize sets the game id and selects the solo set; SelectTutorial
 * copies the chosen set, rebuilds the dots and shows the first slide. Arrows and swipes go through
 * NextSlide, while a dot sets the index itself, and both end in ShowCurrentSlide. A picture gets
 * its caption at once, but a clip gets it from ShowVideo, after the player is ready. The public
 * parts and the slide sets must be filled in before Initialize.
 */
#include "game/arena/minigame/MiniGame_SlideTutorial.h"

#include "engine/animation/Tweens.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/kit/Kit.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
// By TextTutorialPosition, from the bottom of the screen.
constexpr std::array TextHeights{550.f, 200.f, 590.f, 360.f};
constexpr float FeedbackSeconds = 3;
} // namespace

void MiniGame_SlideTutorial::Initialize(std::string requestGameId, bool multiplayerAvailable)
{
    // The id has to be stored before SelectTutorial, which builds its search key from it. Call
    // Initialize once, since each call adds the arrows' handlers again.
    _requestedGameId = std::move(requestGameId);
    SelectTutorial("solo");
    _leftSwipeButton->Clicked.Add(*this, &MiniGame_SlideTutorial::SlideDown);
    _rightSwipeButton->Clicked.Add(*this, &MiniGame_SlideTutorial::SlideUp);
    _multiButton->SetInteractable(multiplayerAvailable);
    Group::Of(_multiButton->GetObject())._opacity = multiplayerAvailable ? 1 : 0.5f;
    _hand->SetActive(false);
    LogAnalytics("UITutorialOpened", {{AnalyticsParameters::Type, _requestedGameId}});
}

void MiniGame_SlideTutorial::SelectTutorial(const std::string& type)
{
    const auto set = std::ranges::find(_slidesInformations, _requestedGameId + "_" + type, &TutorialInformations::ID);
    // With no slides for that type, the set on screen and its tab stay as they are. If nothing was
    // selected before, the count stays 0 and NextSlide refuses every move.
    if (set == _slidesInformations.end() || set->Slides.empty())
        return;
    _selectedTutorialInformations = *set;
    _currentSlideIndex = 0;
    _slidesCount = static_cast<int>(set->Slides.size());
    // The dots need the new count, and ShowCaption indexes them by slide, so they are rebuilt
    // between the two.
    BuildDots();
    ShowCurrentSlide();

    kit::TabLook::Of(*_soloButton).SetChosen(type == "solo");
    kit::TabLook::Of(*_multiButton).SetChosen(type == "multi");
    _tutorialTypeFeedback->SetActive(true);
    // Without the stop, changing tabs after two seconds would let the old timer hide the new hint
    // one second later.
    _feedbackTimer.Stop();
    _feedbackTimer = After(FeedbackSeconds, &MiniGame_SlideTutorial::SetFeedbackFalse);
}

void MiniGame_SlideTutorial::SetFeedbackFalse()
{
    _tutorialTypeFeedback->SetActive(false);
    _feedbackTimer.Stop();
}

void MiniGame_SlideTutorial::Close()
{
    App_Broadcast::Broadcast(BroadcastType::onTutoClosed);
    GetObject().Destroy();
}

void MiniGame_SlideTutorial::BuildDots()
{
    _slidesProgressionHolder->DestroyChildren();
    _slideProgressionDisplayList.clear();
    for (int index = 0; index < _slidesCount; ++index)
    {
        const auto dot = kit::Box(*_slidesProgressionHolder).Hotspot(fmt::format("Dot{}", index)).Size(125, 125);
        _slideProgressionDisplayList.push_back(
            dot.Picture("Picture", {})->SetSprite(index == 0 ? _activeSlideSprite : _deactiveSlideSprite));
        dot.OnClick(*this, [this, index] {
            _currentSlideIndex = index;
            ShowCurrentSlide();
            SetFeedbackFalse();
        });
    }
}

void MiniGame_SlideTutorial::NextSlide(int amount)
{
    const int index = _currentSlideIndex + amount;
    // The ends do not wrap: on the last of 4 slides, index 3, a step forward gives 4 and is
    // ignored.
    if (index < 0 || index >= _slidesCount)
        return;
    _currentSlideIndex = index;
    ShowCurrentSlide();
}

const MiniGame_SlideTutorial::TutorialInformations_Slide& MiniGame_SlideTutorial::CurrentSlide() const
{
    return _selectedTutorialInformations.Slides[_currentSlideIndex];
}

std::string MiniGame_SlideTutorial::NumberedTextId() const
{
    // The index counts from zero: with "p_slides_arena_solo_" the third slide's text is
    // "p_slides_arena_solo_2".
    return _selectedTutorialInformations.ID_TRANSLATION + std::to_string(_currentSlideIndex);
}

void MiniGame_SlideTutorial::ShowCurrentSlide()
{
    // A clip that is still on its way must not cover this slide.
    _videoReveal.Stop();
    _slideGifImage->SetSprite(nullptr).GetObject().SetActive(false);
    // The old player goes before PrepareVideo adds another to the same object, so that two clips
    // never play at once.
    if (_videoPlayer)
        _videoPlayer->RemoveNow();

    const TutorialInformations_Slide& slide = CurrentSlide();
    if (!slide.SlideClip.empty())
    {
        PrepareVideo(slide.SlideClip);
    }
    else if (slide.SlideSprite)
    {
        _slideImage->SetSprite(slide.SlideSprite).GetObject().SetActive(true);
        tween::PunchScale(_slideImage->GetObject(), -0.04f, 0.25f, {.vibrato = 2, .elasticity = 0});
        ShowCaption(NumberedTextId());
    }
    // Logged whenever the last slide is shown, so paging back and forth repeats it, and a set of
    // one slide logs it on opening.
    if (_currentSlideIndex == _slidesCount - 1)
        LogAnalytics("UITutorialLastPageOpened", {{AnalyticsParameters::Type, _requestedGameId}});
}

void MiniGame_SlideTutorial::PrepareVideo(const std::string& clip)
{
    _slideImage->GetObject().SetActive(false);
    _slideText->GetObject().Parent()->SetActive(false);
    _videoPlayer = GetObject().Add<VideoPlayer>();
    _videoPlayer->_loop = true;
    _videoPlayer->_volume = 0;
    // The handler is added before Prepare, so that a clip that is ready at once is not missed.
    _videoPlayer->Ready.Add(*this, [this] {
        _videoPlayer->Play();
        // The clip starts a tenth of a second before it is revealed. The handle is kept so that
        // ShowCurrentSlide can cancel the reveal when the player pages on.
        _videoReveal = After(0.1f, &MiniGame_SlideTutorial::ShowVideo);
    });
    _videoPlayer->Prepare(clip);
}

void MiniGame_SlideTutorial::ShowVideo()
{
    _slideGifImage->SetSprite(_videoPlayer->Frame()).GetObject().SetActive(true);
    const std::string& ownId = CurrentSlide().SlideIDTranslation;
    ShowCaption(ownId.empty() ? NumberedTextId() : ownId);
}

void MiniGame_SlideTutorial::ShowCaption(const std::string& textId)
{
    const TutorialInformations_Slide& slide = CurrentSlide();
    SetTranslatedText(*_slideText, textId);
    Object& box = _slideText->GetObject().Parent()->SetActive(true);
    Rect::Of(box).SetAnchoredPosition({0, TextHeights[static_cast<size_t>(slide.SlideTextPosition)]});
    // This has to come after the box is activated: in the screen of BuildSlideTutorial the
    // container and the text's parent are one object, and the other order would undo RemoveText.
    _slideTextContainer->SetActive(!slide.RemoveText);
    for (int index = 0; index < _slidesCount; ++index)
        _slideProgressionDisplayList[index]->SetSprite(index == _currentSlideIndex ? _activeSlideSprite
                                                                                   : _deactiveSlideSprite);
}

void MiniGame_SlideTutorial::OnUpdate()
{
    for (const Touch& touch : Input::Get().Touches())
    {
        if (touch.phase == TouchPhase::Began)
        {
            _pressPosition = touch.position;
            _pressTime = Time::RealNow();
        }
        else if (touch.phase == TouchPhase::Ended)
        {
            CheckSwipe(touch.position);
        }
    }
}

void MiniGame_SlideTutorial::CheckSwipe(Vec2 releasePosition)
{
    // Both times are real time, so a paused or slowed game does not change what counts as a swipe.
    if (Time::RealNow() - _pressTime > timeThreshold)
        return;
    // Only the horizontal distance counts. A press at x 300 released at 220 travels -80, which is
    // beyond the 40 of the threshold, and the negative sign means the next slide.
    const float travel = releasePosition.x - std::exchange(_pressPosition, releasePosition).x;
    if (std::abs(travel) > swipeThreshold)
        NextSlide(travel > 0 ? -1 : 1);
}
} // namespace tov

#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tov
{
class Button;
class Image;
class Label;
class VideoPlayer;

enum class TextTutorialPosition
{
    HIGH,
    MIDDLE_HIGH,
    MIDDLE_LOW,
    LOW
};

// The illustrated "how to play" of a minigame: a solo and a multi set of slides, paged by arrows, dots or a swipe.
//
//     Instantiate<MiniGame_SlideTutorial>(BuildSlideTutorial, parent, "SlideTutorial").Initialize(gameId, hasMulti);
class MiniGame_SlideTutorial : public Component
{
public:
    struct TutorialInformations_Slide
    {
        SpritePtr SlideSprite = {};
        // A clip of the content, which is shown in place of the picture.
        std::string SlideClip = {};
        TextTutorialPosition SlideTextPosition = TextTutorialPosition::LOW;
        bool RemoveText = false;
        // A video slide's own text id.
        std::string SlideIDTranslation = {};
    };

    struct TutorialInformations
    {
        // The game id, then "_solo" or "_multi".
        std::string ID;
        std::vector<TutorialInformations_Slide> Slides;
        // A slide's text id is this and its index.
        std::string ID_TRANSLATION;
    };

    void Initialize(std::string requestGameId, bool multiplayerAvailable);
    // "solo" or "multi".
    void SelectTutorial(const std::string& type);
    void SlideUp() { NextSlide(1); }
    void SlideDown() { NextSlide(-1); }
    // Destroys the screen.
    void Close();
    void SetFeedbackFalse();

    int CurrentSlideIndex() const { return _currentSlideIndex; }

    Ref<Button> _soloButton;
    Ref<Button> _multiButton;
    Ref<Object> _tutorialTypeFeedback;
    Ref<Button> _leftSwipeButton;
    Ref<Button> _rightSwipeButton;
    Ref<Object> _slidesProgressionHolder;
    SpritePtr _activeSlideSprite;
    SpritePtr _deactiveSlideSprite;
    Ref<Object> _slideTextContainer;
    Ref<Image> _slideImage;
    Ref<Image> _slideGifImage;
    Ref<Label> _slideText;
    Ref<Object> _hand;
    std::vector<TutorialInformations> _slidesInformations;
    // In screen pixels, and in seconds.
    float swipeThreshold = 40;
    float timeThreshold = 0.3f;

private:
    void OnUpdate() override;
    void CheckSwipe(Vec2 releasePosition);
    void NextSlide(int amount);
    void BuildDots();
    void ShowCurrentSlide();
    void PrepareVideo(const std::string& clip);
    void ShowVideo();
    void ShowCaption(const std::string& textId);
    const TutorialInformations_Slide& CurrentSlide() const;
    std::string NumberedTextId() const;

    std::string _requestedGameId;
    TutorialInformations _selectedTutorialInformations;
    int _currentSlideIndex = 0;
    int _slidesCount = 0;
    std::vector<Ref<Image>> _slideProgressionDisplayList;
    Ref<VideoPlayer> _videoPlayer;
    RoutineHandle _videoReveal;
    RoutineHandle _feedbackTimer;
    Vec2 _pressPosition;
    double _pressTime = -1;
};

// The template of the screen, with the slide sets of every minigame.
void BuildSlideTutorial(Object& object);
} // namespace tov

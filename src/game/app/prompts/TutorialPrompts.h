#pragma once

#include "core/PerRun.h"
#include "game/services/App_Broadcast.h"

// What a tutorial step shows: prompts and a full-screen video, made from the templates below. Each tells the event bus
// when it shows and when it goes, and destroys its own object when it closes.
namespace tov
{
class Animator;
class Label;
class Rect;
class VideoPlayer;

// A full-screen text, closed by its button.
class App_Prompt_Dark : public Component
{
public:
    static constexpr const char* Path = "Prompt Dark";

    void Initialize(std::string data);
    void ClicOnSkip();

    Ref<Label> _text;

private:
    bool _isClosed = false;
};

// A light bubble at a height of the step's choosing, which raises its own event when shown.
// Marks a full screen that the tutorial's light bubble must not lie over: while one shows, the bubble steps aside.
class PromptCover : public Component
{
public:
    static bool AnyShown();

private:
    void OnCreate() override;
};

class App_Prompt_Lite : public Component
{
public:
    static constexpr const char* Path = "Prompt Lite";

    void Initialize(std::string data);
    void ClicOnSkip();
    void SetPosition(float positionOffset);

    Ref<Rect> _content;
    Ref<Label> _text;
    BroadcastType _broadcastType = BroadcastType::onPromptLiteLaunched;

private:
    // A screen that the step led to, such as a reward page, covers the bubble, which comes back once it closes.
    void OnUpdate() override;

    bool _isClosed = false;
};

// Three steps that advance on a tap, or by themselves after a while; the third closes it.
class App_Prompt_Pattern : public Component
{
public:
    static constexpr const char* Path = "Prompt Pattern";
    static constexpr double MinSecondBetweenClicks = 0.75;

    void Initialize();
    // A tap and the timer both come here. Those too close to the last accepted one, on any pattern, are ignored.
    void ClicOnSkip();
    void GoNextStep();

    int Index() const { return _index; }

    Ref<Animator> _animator;
    float _maxStepDuration = 6;

private:
    void ScheduleNextStep();

    // Shared by every pattern prompt.
    static inline PerRun<double> _lastClick;
    int _index = 0;
    bool _isClosed = false;
};

// A clip over the whole screen, closed by its end or by its skip button, after which the island's music plays.
class App_FullVideo : public Component
{
public:
    static constexpr const char* Path = "Full Video Canvas";

    void Initialize(std::string url);
    void EndReached();
    void ClicOnSkip();

    Ref<VideoPlayer> _vp;

private:
    bool _isClosed = false;
};

void RegisterTutorialPrompts();
// The dark prompt's template with another speaker's picture.
void BuildDarkPrompt(Object& object, std::string_view speaker);
} // namespace tov

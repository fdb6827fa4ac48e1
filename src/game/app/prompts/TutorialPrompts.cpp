/*
 * Builds four tutorial overlays from templates and runs them until they close: a dark text screen,
 * a light bubble, a three-page card and a full-screen video. A builder makes the objects and fills
 * the component's fields; Initialize then starts the overlay and broadcasts that it is shown.
 * Taps, the card's timer and the video's end lead to ClicOnSkip, which closes through Close.
 * PromptCover keeps a shared list of its instances, which the light bubble polls to know when to
 * hide.
 */
#include "game/app/prompts/TutorialPrompts.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/kit/Kit.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
// Every prompt closes on the first button below it.
template <class Prompt>
void BindFirstButton(Prompt& prompt)
{
    // The search takes in inactive objects too; a prompt without a button is left unbound.
    if (Button* button = prompt.GetObject().template GetInChildren<Button>(Inactive::Include))
        button->Clicked.Add(prompt, &Prompt::ClicOnSkip);
}

// The exchange lets only the first call through, so two buttons, or a tap and a timer, cannot
// broadcast the closing twice. The event goes out before the object is told to go.
void Close(Component& prompt, bool& isClosed, BroadcastType closing)
{
    if (std::exchange(isClosed, true))
        return;
    App_Broadcast::Broadcast(closing);
    prompt.GetObject().Destroy();
}

void BuildDark(Object& object)
{
    BuildDarkPrompt(object, "app/guide");
}

void BuildLite(Object& object)
{
    auto& prompt = object.Add<App_Prompt_Lite>();
    const auto screen = kit::Screen(object, "Canvas", kit::order::Tutorial);
    const auto bubble = screen.Hotspot("Bubble").CenterOn(Align::Center, {0, 0}, {960, 300});
    bubble->Clicked.Add(prompt, &App_Prompt_Lite::ClicOnSkip);
    // OnUpdate hides this bubble and not the root that carries the component, so the prompt can go
    // on checking when to bring it back.
    prompt._content = bubble.GetRect();
    bubble.Add<kit::PopIn>();
    bubble.Card("Card").Stretch();
    bubble.Picture("Guide", "app/guide").Pin(Align::Left, {-30, 0}, {240, 240});
    prompt._text = bubble.Text("Text", kit::Style::Body, {}).Pin(Align::Right, {-36, 10}, {660, 230});
    bubble.Label("Tap", kit::Style::Note, "p_tap_to_continue").Pin(Align::BottomRight, {-36, 12}, {560, 52});
}

constexpr std::array<std::pair<const char*, const char*>, 3> PatternSteps = {
    {{"seed", "p_prompt_pattern_1"}, {"reforestation", "p_prompt_pattern_2"}, {"heart", "p_prompt_pattern_3"}}};

// Names both the card's columns and the clip tracks that drive them, so both sides must keep using
// it.
std::string StepName(std::size_t step)
{
    return "Step" + std::to_string(step);
}

// Each clip sets every page and dot, whatever was played before. For step 1, Step1 is shown while
// Step0 and Step2 are hidden, and Dot0 and Dot1 are orange while Dot2 is cream.
Clip ShowStep(std::size_t step)
{
    Clip clip = Clip::Once(0.35f);
    for (std::size_t other = 0; other < PatternSteps.size(); ++other)
    {
        clip.Show(StepName(other), {{0, other == step}});
        clip.Tint("Dot" + std::to_string(other), {{0, other <= step ? palette::Orange : palette::CreamLip}});
    }
    return clip.Scale(StepName(step), {{0, 0.7f}, {0.35f, 1, Ease::OutBack}});
}

void BuildPattern(Object& object)
{
    auto& prompt = object.Add<App_Prompt_Pattern>();
    const auto screen = kit::Screen(object, "Canvas", kit::order::Tutorial);
    screen.Shape("Veil", palette::Night.WithAlpha(0.8f)).Stretch(-200);
    const auto card = screen.Hotspot("Next").CenterOn(Align::Center, {0, 40}, {900, 1000});
    card.Add<kit::PopIn>();
    card.Panel("Panel").Stretch();
    card.Ribbon("Title", "p_prompt_pattern_title").CenterOn(Align::Top, {0, -6}, {680, 140});
    for (std::size_t step = 0; step < PatternSteps.size(); ++step)
    {
        const auto& [icon, textId] = PatternSteps[step];
        const auto column = card.Column(StepName(step), 40).CenterOn(Align::Center, {0, 10}, {780, 700});
        column.Icon("Icon", std::string("ui/") + icon, 340);
        column.Label("Text", kit::Style::Heading, textId).Size(780, 300);
    }
    const auto dots = card.Row("Dots", 28).CenterOn(Align::Bottom, {0, 170}, {200, 40});
    for (std::size_t step = 0; step < PatternSteps.size(); ++step)
        dots.Shape("Dot" + std::to_string(step), palette::CreamLip, 20).Size(40, 40);
    card.Label("Tap", kit::Style::Note, "p_tap_to_continue").CenterOn(Align::Bottom, {0, 80}, {780, 60});

    auto& animator = object.Add<Animator>();
    // The clips are named "0", "1" and "2", the text of _index that GoNextStep plays. Playing "0"
    // below matches the index's starting value.
    for (std::size_t step = 0; step < PatternSteps.size(); ++step)
        animator.Add(std::to_string(step), ShowStep(step));
    animator.Play("0");
    prompt._animator = animator;
}

void BuildVideo(Object& object)
{
    const auto screen = kit::Screen(object, "Canvas", kit::order::Tutorial + 50);
    screen.Shape("Backdrop", palette::Night).Stretch(-200);
    const auto picture = screen.Picture("Clip", {}, ImageFit::Cover).Stretch(-200);
    screen.Button("Skip", "p_prompt_skip", kit::Tone::Blue).Pin(Align::TopRight, {-36, -36}, {300, 120});
    auto& video = object.Add<App_FullVideo>();
    video._vp = object.Add<VideoPlayer>();
    // The picture is built without an image and takes the player's frame once the player reports
    // Ready.
    video._vp->Ready.Add(*picture, [&image = *picture, &player = *video._vp] { image.SetSprite(player.Frame()); });
}
} // namespace

void App_Prompt_Dark::Initialize(std::string data)
{
    _text->SetText(std::move(data));
    // The veil and the Continue button both close the prompt, so all buttons are bound, not just
    // the first.
    for (Button* button : GetObject().GetAllInChildren<Button>(Inactive::Include))
        button->Clicked.Add(*this, &App_Prompt_Dark::ClicOnSkip);
    App_Broadcast::Broadcast(BroadcastType::onPromptDarkLaunched);
}

void App_Prompt_Dark::ClicOnSkip()
{
    Close(*this, _isClosed, BroadcastType::onPromptDarkSkipped);
}

// _broadcastType has to be set before this call, which raises it. No button is bound here because
// the builder has bound the bubble.
void App_Prompt_Lite::Initialize(std::string data)
{
    _text->SetText(std::move(data));
    App_Broadcast::Broadcast(_broadcastType);
}

void App_Prompt_Lite::ClicOnSkip()
{
    Close(*this, _isClosed, BroadcastType::onPromptLiteSkipped);
}

namespace
{
std::vector<Ref<PromptCover>>& Covers()
{
    static std::vector<Ref<PromptCover>> covers;
    return covers;
}
} // namespace

void PromptCover::OnCreate()
{
    // References to destroyed covers are dropped here, so the static list does not grow with every
    // screen opened.
    std::erase_if(Covers(), [](const Ref<PromptCover>& cover) { return !cover; });
    Covers().emplace_back(*this);
}

bool PromptCover::AnyShown()
{
    return std::ranges::any_of(Covers(), [](const Ref<PromptCover>& cover) { return cover && cover->IsLive(); });
}

void App_Prompt_Lite::OnUpdate()
{
    const bool covered = PromptCover::AnyShown();
    // Active equal to covered means that the bubble is in the wrong state: shown under a cover, or
    // hidden without one. Otherwise nothing is set.
    if (_content && _content->GetObject().IsActive() == covered)
        _content->GetObject().SetActive(!covered);
}

void App_Prompt_Lite::SetPosition(float positionOffset)
{
    // Only the height is the caller's: x goes back to 0 each time, and an offset of 0 is the
    // centre where the builder put the bubble.
    _content->SetAnchoredPosition({0, positionOffset});
}

void App_Prompt_Pattern::Initialize()
{
    BindFirstButton(*this);
    ScheduleNextStep();
    // This prompt raises the dark prompt's events on opening and closing, so listeners cannot tell
    // the two apart by event.
    App_Broadcast::Broadcast(BroadcastType::onPromptDarkLaunched);
}

void App_Prompt_Pattern::ClicOnSkip()
{
    // With a click accepted at 10.0 s, one at 10.5 s is ignored and one at 10.75 s passes.
    if (_isClosed || Time::Now() - _lastClick < MinSecondBetweenClicks)
        return;
    // Without this, a tap 5 s into a page would leave the old 6 s timer to turn the next page
    // after only 1 s.
    CancelCalls("NextStep");
    _lastClick = Time::Now();
    // 2 is the last index of PatternSteps and has to change with its length. Indexes 0 and 1 move
    // on and start a new timer; 2 closes.
    if (_index < 2)
    {
        GoNextStep();
        ScheduleNextStep();
        return;
    }
    Close(*this, _isClosed, BroadcastType::onPromptDarkSkipped);
}

void App_Prompt_Pattern::GoNextStep()
{
    ++_index;
    if (_animator)
        _animator->Play(std::to_string(_index));
}

void App_Prompt_Pattern::ScheduleNextStep()
{
    // The timer goes through the same path as a tap, so a card left alone closes after three
    // waits, 18 s at the default.
    After(_maxStepDuration, &App_Prompt_Pattern::ClicOnSkip, "NextStep");
}

void App_FullVideo::Initialize(std::string url)
{
    // The builder fills _vp; an object made another way has its player looked up here.
    if (!_vp)
        _vp = GetObject().Require<VideoPlayer>();
    _vp->Prepare(url);
    App_Broadcast::Broadcast(BroadcastType::onVideoLaunched);
    _vp->Play();
    _vp->Finished.Add(*this, &App_FullVideo::EndReached);
    BindFirstButton(*this);
}

void App_FullVideo::EndReached()
{
    // The handler removes itself first, so that this prompt reacts to one end only.
    _vp->Finished.Remove(*this);
    ClicOnSkip();
}

void App_FullVideo::ClicOnSkip()
{
    // Close has the same guard, but the music call comes before it and would run again on a second
    // skip.
    if (_isClosed)
        return;
    Audio_Manager::Instance()->PlayFromIslandLibrary(true);
    Close(*this, _isClosed, BroadcastType::onVideoSkipped);
}

void BuildDarkPrompt(Object& object, std::string_view speaker)
{
    auto& prompt = object.Add<App_Prompt_Dark>();
    const auto screen = kit::Screen(object, "Canvas", kit::order::Tutorial);
    // A tap anywhere on it goes on, as its button does.
    screen.Shape("Veil", palette::Night.WithAlpha(0.86f)).Stretch(-200).Add<Button>();
    const auto column = screen.Column("Column", 56).CenterOn(Align::Center, {0, 40}, {900, 1100});
    column.Add<kit::PopIn>();
    column.Picture("Guide", speaker).Size(380, 380);
    prompt._text = column.Text("Text", kit::Style::Overlay, {}).Size(900, 380);
    // The builder connects neither this button nor the veil; they do nothing until Initialize
    // binds them.
    column.Button("Continue", "p_continue").Size(520, 150);
}

void RegisterTutorialPrompts()
{
    Templates& templates = Templates::Get();
    templates.Register(App_Prompt_Dark::Path, BuildDark);
    templates.Register(App_Prompt_Lite::Path, BuildLite);
    templates.Register(App_Prompt_Pattern::Path, BuildPattern);
    templates.Register(App_FullVideo::Path, BuildVideo);
}
} // namespace tov

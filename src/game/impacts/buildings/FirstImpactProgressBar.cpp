/*
 * Shows a newcomer's progress on the first impact, with speech bubbles for the tutorial, and moves
 * the right-hand buttons once the bar is gone. Initialize waits for the island, then level-ups
 * refill the gauge through ComputeFillAmount. The ways out meet in CleanObject, whose event tells
 * the buttons' controller to slide up to their final place.
 */
#include "game/impacts/buildings/FirstImpactProgressBar.h"

#include "engine/animation/Tweens.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/services/App_Broadcast.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void FirstImpactProgressBar::OnEnable()
{
    ListenWhileEnabled(IslandBuilder_SceneManager::OnInitDone, &FirstImpactProgressBar::Initialize);
}

void FirstImpactProgressBar::Initialize()
{
    // A tracker for this flow's resolution means the bar has served its time, so it goes before it
    // subscribes to anything.
    if (Tutorial_Manager::Instance()->Data->GetResolutionFlowTracker("solo_objective"))
        return CleanObject();
    _fillImageGosth->GetObject().SetActive(false);
    ComputeFillAmount();
    Impacts_Manager::Instance()->OnImpactLevelUp.Add(*this, &FirstImpactProgressBar::ComputeFillAmount);
}

Ref<Impact> FirstImpactProgressBar::GetTargetImpact() const
{
    for (const Ref<Impact>& impact : Impacts_Manager::Instance()->Impacts())
        if (impact->DynTile->BDDKey == _firstImpactTileKey)
            return impact;
    return {};
}

void FirstImpactProgressBar::ComputeFillAmount()
{
    // Eight levels fill the bar: level 3 gives 0.375, shown as 38% after rounding, and level 0
    // shows 00%.
    if (const Ref<Impact> impact = GetTargetImpact())
        UpdateFillAmount(impact->CurrentLevel * 0.125f);
    else if (Impacts_Manager::Instance()->IsInitDone())
        CleanObject();
}

void FirstImpactProgressBar::UpdateFillAmount(float fill)
{
    tween::FillTo(*_fillImage, fill, 0.3f);
    _fillText->SetText(fmt::format("{:02}%", std::lround(fill * 100)));
}

void FirstImpactProgressBar::HideBar()
{
    tween::Scale(GetObject(), 0, 0.3f).SetEase(Ease::InBack).OnComplete(*this, &FirstImpactProgressBar::CleanObject);
    // Level-ups during the 0.3 s of shrinking no longer touch the bar.
    Impacts_Manager::Instance()->OnImpactLevelUp.Remove(*this);
}

void FirstImpactProgressBar::CleanObject()
{
    GetObject().Destroy();
    OnProgressBarDestroyed.Raise();
}

void FirstImpactProgressBar::ShowBubbleWithText(std::string text)
{
    // While a bubble is up, a new text is dropped, not queued; CleanBubble has to come first.
    if (std::exchange(_isBubbleActive, true))
        return;
    _bubbleText->SetText(std::move(text));
    // A shrink from CleanBubble may still be running, and its completion would switch off the
    // bubble shown here.
    tween::Kill(*_bubbleContainer);
    tween::Scale(_bubbleContainer->SetActive(true), 1, 0.3f).SetEase(Ease::OutBack);
    // The call that finds the index at 0 shows the text alone; later ones add the gauge hint and
    // move the tail.
    if (_bubbleIdx++ == 0)
        return;
    _fillImageGosth->GetObject().SetActive(true);
    // CleanBubble switches the hint off but leaves its endless tween, which would compete with the
    // new one for the same fill.
    tween::Kill(*_fillImageGosth);
    // Each round of 2 s rests at empty for the first 0.6 s, then fills up.
    tween::FillTo(*_fillImageGosth, 1, 2).From(0.f).SetEase(Curve{{0, 0}, {0.3f, 0}, {1, 1}}).Forever();
    tween::MoveLocal(*_bubbleQueue, Axis::X, 350, 0.5f);
}

void FirstImpactProgressBar::CleanBubble()
{
    _fillImageGosth->GetObject().SetActive(false);
    // Cleared before the shrink ends, so the next text may come at once.
    _isBubbleActive = false;
    tween::Kill(*_bubbleContainer);
    tween::Scale(*_bubbleContainer, 0, 0.3f).SetEase(Ease::OutBack).OnComplete(*this, [this] {
        _bubbleContainer->SetActive(false);
    });
}

void FirstImpactProgressBar::OnUpdate()
{
    // A held pointer counts as repeated skips, at most one each 0.25 s, and only while a bubble is
    // up.
    if (!_isBubbleActive || Time::Now() - _lastSkipClickTime < 0.25 || !Input::Get().PointerHeld())
        return;
    _lastSkipClickTime = Time::Now();
    App_Broadcast::Broadcast(BroadcastType::onPromptLiteSkipped);
}

void RightPanelButtonsController::OnStart()
{
    if (FirstImpactProgressBar::Exists())
        FirstImpactProgressBar::Instance()->OnProgressBarDestroyed.Add(
            *this, &RightPanelButtonsController::FirstImpactProgressBarDestroyed);
    else
        Rect::Of(GetObject()).SetAnchoredPosition(_startPos = {_startPos.x, _finalYPosition});
}

void RightPanelButtonsController::FirstImpactProgressBarDestroyed()
{
    _startPos.y = _finalYPosition;
    _tweenAnchorPos.Kill();
    _tweenAnchorPos = tween::MoveAnchored(GetObject(), _startPos, 0.3f).SetEase(Ease::InOutBack);
}

FirstImpactProgressBar& AddFirstImpactBar(kit::Box mainUi, kit::Box rightButtons)
{
    const kit::Box area =
        mainUi.Area("FirstImpact").CenterOn(Align::Top, {72, -236}, {864, 112}).Id("first_impact_bar");
    area.Root().Add<KeepClear>();
    auto& bar = area.Add<FirstImpactProgressBar>();
    const kit::Box card = area.Card("Card", kit::Tone::Cream);
    const auto gauge = card.Gauge("Progress").Stretch({110, 26, 110, 34});
    bar._fillImage = gauge;
    bar._fillImageGosth =
        gauge.Shape("Hint", palette::Green.WithAlpha(0.4f), Image::FullyRound)->SetFill(Fill::FromLeft, 0);
    bar._fillText = gauge.Label("Percent", kit::Style::Caption);
    card.Icon("Seed", "ui/seed", 84).Pin(Align::Left, {18, 4});
    card.Icon("Tree", "ui/reforestation", 110).Pin(Align::Right, {-2, 12});

    const kit::Box bubble = area.Area("Bubble").Pin(Align::Top, {0, -140}, {864, 230}).Hidden();
    bubble.Add<Canvas>().SetOverlay(kit::order::Tutorial);
    // Starts at scale 0 because ShowBubbleWithText grows it to 1.
    bar._bubbleContainer = bubble.Root().SetScale(0);
    bar._bubbleQueue = bubble.Shape("Tail", palette::White, 10)
                           .CenterOn(Align::Top, {-300, 0}, {56, 56})
                           .Root()
                           .SetLocalEuler({0, 0, 45});
    bar._bubbleText = bubble.Card("Card").Label("Text", kit::Style::Body).Stretch({36, 16, 36, 24});

    rightButtons.GetRect().SetAnchoredPosition({-36, -330});
    // Added after the bar, which the controller looks up in OnStart to decide between waiting and
    // moving.
    rightButtons.Add<RightPanelButtonsController>().SetUp(rightButtons, {140, 0});
    return bar;
}
} // namespace tov

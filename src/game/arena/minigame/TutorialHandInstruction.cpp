/*
 * Shows one shared hand over whatever a minigame points at, by moving the hand itself under that
 * object. Both Display calls go through MoveUnder, which ends the previous motion and resets the
 * place, and Hide takes the hand back to the parent it was created under.
 */
#include "game/arena/minigame/TutorialHandInstruction.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/kit/Kit.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void TutorialHandInstruction::OnCreate()
{
    BecomeInstance();
    _home = GetObject().Parent();
    Hide();
}

void TutorialHandInstruction::OnDisable()
{
    tween::Kill(GetObject());
}

void TutorialHandInstruction::Hide()
{
    tween::Kill(GetObject());
    _handImage->SetEnabled(false);
    _textHolder->SetActive(false);
    _text->GetObject().Parent()->SetActive(false);
    // Going home also detaches the hand from its target, so that a target destroyed after Hide
    // does not take the hand with it.
    if (_home && GetObject().Parent() != _home.Get())
        GetObject().SetParent(_home.Get());
}

void TutorialHandInstruction::MoveUnder(Object& parent)
{
    tween::Kill(GetObject());
    _handImage->SetEnabled(true);
    GetObject().SetParent(&parent).SetLocalPosition({}).SetScale(1);
}

void TutorialHandInstruction::Display(Object& parent, float delay, float jumpPower, bool shouldDisplayText)
{
    MoveUnder(parent);
    // Read after MoveUnder has put the hand on the parent's origin, so the hops start from there
    // and not from where the last one stopped.
    const Vec2 rest = Rect::Of(GetObject()).AnchoredPosition();
    tween::JumpAnchored(GetObject(), rest, jumpPower, 1, delay).Forever(Loop::BackAndForth);
    _textHolder->SetActive(shouldDisplayText);
    _text->GetObject().Parent()->SetActive(false);
}

void TutorialHandInstruction::Display(Object& parent, const std::string& text, float, float)
{
    MoveUnder(parent);
    _textHolder->SetActive(true);
    // The bubble is a child of the text holder, so both must be active for the text to show.
    _text->GetObject().Parent()->SetActive(true);
    SetTranslatedText(*_text, text);
}

void AddPointingHand(Object& canvas)
{
    const kit::Box root = kit::Box(canvas).Area("PointingHand").CenterOn(Align::Center, {}, {10, 10});
    // Touches pass through the hand to the thing it points at.
    root.GetGroup()._blocksRays = false;
    auto& hand = root.Add<TutorialHandInstruction>();
    hand._handImage = root.Picture("Hand", "ui/hand").CenterOn(Align::Center, {60, -130}, {170, 170});

    const kit::Box texts = root.Area("Texts");
    hand._textHolder = texts;
    texts.Label("Tap", kit::Style::Overlay, "p_arena_tap").CenterOn(Align::Center, {260, -130}, {260, 80});
    const auto bubble = texts.Card("Bubble").CenterOn(Align::Center, {0, 170}, {420, 150});
    hand._text = bubble.Label("Text", kit::Style::Body).Stretch({20, 8, 20, 16});
}
} // namespace tov

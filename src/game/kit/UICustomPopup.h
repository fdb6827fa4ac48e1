#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Button;
class Canvas;
class Group;

// Base of the modal popups: it starts hidden, grows in with an overshoot and shrinks away. It must lie on an object
// above its canvas; kit::Popup builds that and sets the three fields.
class UICustomPopup : public Component
{
public:
    virtual void Show(bool skipAnimation = false);
    virtual void Hide(bool skipAnimation = false);

    bool IsDisplayed() const { return _isDisplayed; }
    bool IsDisplayedAndFullyOpened() const { return _isDisplayed && _isFullyOpened; }

    // Active exactly while the popup is shown or closing.
    Ref<Canvas> _canvas;
    // On the panel that fades and scales.
    Ref<Group> _canvasGroup;
    Ref<Button> _closeButton;

protected:
    static constexpr float TweenAlphaDuration = 0.2f;
    static constexpr float TweenScaleDuration = 0.3f;

    void OnCreate() override;
    virtual void OpenAnimation();
    virtual void OpenAnimationDone() { _isFullyOpened = true; }
    virtual void CloseAnimation();
    // What the close button does.
    virtual void Close() { Hide(false); }
    virtual void CloseAnimationDone() { DisableCanvas(); }
    void DisableCanvas();

    bool _isDisplayed = false;
    bool _isFullyOpened = false;

private:
    void StopTweens();
    void SkipAnimation();
};
} // namespace tov

#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Animator;

// The frame of the arena's interface: the matchmaking screen, the sliding top bar and the way out.
class Arena_UIManager : public Singleton<Arena_UIManager>
{
public:
    void ShowLoadingScreen(bool isShown) { _loadingScreen->SetActive(isShown); }
    void FadeLoadingScreen(std::string_view trigger);
    void SetQuitButtonStatus(bool status);
    // The question holds an offline match for as long as it is asked.
    void ShowConfirmQuit(bool isShown);

    // Answers to the triggers "In" and "Out".
    Ref<Animator> SlidersAnimator() const { return _slidersAnimator; }

    Ref<Object> _loadingScreen;
    Ref<Animator> _slidersAnimator;
    Ref<Object> _quitButton;
    // Holds the back button, whose corner the quit button takes over.
    Ref<Object> _backButtonHolder;
    Ref<Object> _confirmQuitPopup;

private:
    void OnEnable() override;
    void ClearForEnd();

    bool _hasPaused = false;
};
} // namespace tov

#pragma once

#include "backend/client/Reference.h"
#include "game/app/BuildSettings.h"
#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Image;
class TextField;

// Asks a generous player to rate the game, a few times at most, once the impact panel has been closed.
class Player_Rating : public Current<Player_Rating>
{
public:
    enum class ePanel
    {
        question,
        thankYou,
        thankYouRedirect
    };

    Task<> Initialize();
    void HandleClicOnStar(int score);
    Task<> HandleClicOnSend();
    void HandleClicOnRedirect();
    void ClicOnClose();
    void SwitchPanel(ePanel panel);
    void Unsubscribe();

    // In seeds donated: before the first window, and between windows.
    int _initialCounterThreshold = 50;
    int _additionnalCounterThreshold = 50;
    int _maxIncentive = 2;
    // The game's page on the store, offered after five stars; empty where the game has none.
    std::string _androidMarketUrl = build::StoreAddress;

    Ref<Object> _ratingPanel;
    Ref<Object> _questionPanel;
    Ref<Object> _thankYouPanel;
    Ref<Object> _thankYouRedirectPanel;
    Ref<Button> _sendBtn;
    Ref<TextField> _commentInput;
    std::vector<Ref<Image>> _starImgs;

private:
    static Task<int> GetDonations();
    Task<> HandleSeedsChanged();
    Task<> CheckThreshold();
    Routine TryOpenRatingWindow();

    // A window waits for the impact panel to close; more seeds given meanwhile ask for no second one.
    bool _isAsking = false;
    int _starScore = 0;
    // Until a rating has been sent.
    bool _firstTimeRating = true;
    int _nbIncentiveSent = 0;
    // The donation total at the last window.
    int _previousRatingCounter = 0;
    bool _isImpactPanelClosed = false;
    // One check runs at a time; a change that comes meanwhile is checked after it.
    bool _isChecking = false;
    bool _isCheckDue = false;
    backend::Listener _seedListener;
};

Player_Rating& AddRatingWindow(Object& scene);
} // namespace tov

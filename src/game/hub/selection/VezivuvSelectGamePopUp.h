#pragma once

#include "core/Event.h"
#include "game/kit/UICustomPopup.h"

namespace tov
{
class ParticleEmitter;
class ScrollView;
class VezivuvMetaJourneyButton;
class VezivuvSelectGame;

// The hub's screen: a card for each minigame, and the way to the journey. Opening it credits and shows what the last
// matches earned; closing it in the arena returns to the island.
class VezivuvSelectGamePopUp : public UICustomPopup
{
public:
    void Show(bool skipAnimation = false) override;
    void Hide(bool skipAnimation = false) override;
    // Stops at the first card that plays its unlock animation.
    Task<> RefreshContent();
    void RequestContentRefreshDelayed(float delay);
    void OpenTutorial(const std::string& gameID, bool multiplayerAvailable);
    void ShowMaxLevelReachedPopup() { _maxLevelReachedPopup->Show(); }

    static inline Event<> OnSelectGameClosed;

    Ref<UICustomPopup> _maxLevelReachedPopup;
    Ref<VezivuvMetaJourneyButton> _journeyMetaButton;
    // The cards are its content.
    Ref<ScrollView> _scrollRect;
    Ref<ParticleEmitter> _flagDispenser;

private:
    void OnStart() override;
    void OpenAnimationDone() override;
    void Close() override;
    Task<> OnIslandInitialized();
    void OnGameDataStored();
    void PopulateGameList();
    void ShowStoredRewards();
    Routine ShowSeeds(int seeds);
    Routine ThrowFlags(int flags, bool afterSeeds);

    std::vector<Ref<VezivuvSelectGame>> _gamesSelections;
    Ref<Object> _currentTutorial;
};

VezivuvSelectGamePopUp& AddSelectGamePopUp(Object& parent);
} // namespace tov

#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// The root of the arena scene: it runs the start-up of one visit, and leaves. It exists exactly while the arena is
// loaded.
class Arena_Manager : public Singleton<Arena_Manager>
{
public:
    static constexpr const char* FirstMiniGameEvent = "mg0001";

    Task<> Initialize();
    // Only the first call counts.
    void LoadScene(std::string scene);
    void ClickOnBackToIsland();
    // Searches afresh, at no cost.
    void ClickOnCancelSearch();

    // How many users of the room must be ready.
    int PlayersCount() const { return _playersCount; }
    void SetPlayersCount(int count) { _playersCount = count; }

    // In milliseconds. It delays the effects, never the matchmaking.
    int _minimumLoadingDuration = 0;

private:
    void OnStart() override;

    bool _isChangingScene = false;
    int _playersCount = 2;
};
} // namespace tov

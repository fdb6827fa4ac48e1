#pragma once

#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/kit/Kit.h"

namespace tov
{
class CauseTabs;

// The best donors of one cause, or of all ("global").
class Impact_LeaderboardDisplayHolder : public Component
{
public:
    void ClicOnLeaderboard(const std::string& impactId);
    // Reads nothing when that list is already there, whole or on its way.
    Task<> Display(std::string impactId);
    void ClosePanel() { _holder->SetActive(false); }

    Ref<Object> _holder;
    // Its content holds the rows from the lowest score up, and draws them in reverse.
    Ref<ScrollView> _contentScrollRect;
    Ref<CauseTabs> _tabs;
    Ref<Object> _spinner;
    Ref<Object> _emptyNote;

private:
    void OnStart() override;
    void AddRow(const Impacts_Manager::RankSlot& row);

    std::string _currentImpactId;
};

Impact_LeaderboardDisplayHolder& AddDonorLeaderboard(Object& parent);
} // namespace tov

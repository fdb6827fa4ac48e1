#pragma once

#include "core/PerRun.h"
#include "game/impacts/buildings/Impact.h"
#include "game/kit/Kit.h"

namespace tov
{
// One cause's card: what everybody and the player have done in the real world, the player's rank, and a share button.
class Impact_InfoDisplay : public Component
{
public:
    // The name of its cause, and of the cause of the card on screen, if there is one.
    const std::string& ID() const { return _id; }
    static std::string CurrentImpactId() { return _currentImpactId; }

    void InitializeGlobalCount(int count);
    void InitializePlayerCount(int count);
    void InitializePlayerSeedCount(int seeds) { _playerSeedCount = seeds; }
    Task<> InitializeRank();
    void ShareDatas();

    // Each time it comes on screen.
    Event<> Shown;

    std::string _id;
    Ref<Label> _globalCountText;
    Ref<Label> _playerCountText;
    Ref<Label> _rankText;
    Ref<Object> _glowRankObject;
    Ref<Image> _avatarImage;

private:
    void OnEnable() override;
    void OnDisable() override { _currentImpactId = ""; }

    static inline PerRun<std::string> _currentImpactId;
    int _donationCount = 0;
    int _playerSeedCount = 0;
};

// The seeds that the player has given, and their overall rank.
class Impact_YourImpactDisplay : public Component
{
public:
    void InitializeTotalCount(int seeds);
    Task<> InitializeRank();

    Ref<Label> _totalGivenSeedText;
    Ref<Label> _totalRankText;

private:
    int _donationCount = 0;
};

// The same, with the real-world count and the rank of one cause.
class Impact_YourImpactHomeDisplay : public Impact_YourImpactDisplay
{
public:
    void InitializeSpecificImpactCount(int count);
    void InitializeSpecificPlayerRank(const std::string& impactId);

    Ref<Label> _specificImpactCountText;
    Ref<Label> _specificRankText;
};

// Both take the next place of a column: the first is about 760 high, the second 150.
kit::Node<Impact_InfoDisplay> AddImpactInfoCard(kit::Box parent, Impact::ImpactTypeEnum type);
kit::Node<Impact_YourImpactDisplay> AddYourImpactCard(kit::Box parent);
// Fills a row with the two figures of a total.
void AddTotalFigures(kit::Box row, Impact_YourImpactDisplay& display);
} // namespace tov

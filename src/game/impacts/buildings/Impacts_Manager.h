#pragma once

#include "backend/client/Reference.h"
#include "engine/render/Sprite.h"
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"
#include "game/impacts/buildings/Impact.h"
#include "game/kit/Theme.h"
#include "game/services/Singleton.h"

namespace tov
{
class Image;
class Impact_CongratsDisplay;

// The impact buildings of the island: their level tables, the giving of seeds, and the real-world counters and ranks
// that follow from it.
class Impacts_Manager : public Singleton<Impacts_Manager>
{
public:
    using ImpactTypeEnum = Impact::ImpactTypeEnum;
    using RankSlot = VezivuvLeaderboardManager::VezivuvLeaderboardPlayerRankSlot;

    // How one cause looks on every screen.
    struct ImpactData
    {
        ImpactTypeEnum Type;
        kit::Tone Tone;
        // Sprite names: its icon, the disc behind that, and its landscape.
        std::string Visuel;
        std::string ButtonVisuel;
        std::string CongratsBackgroundVisuel;
        // The top and the foot of its figures.
        Color FirstTextColor;
        Color SecondTextColor;
    };
    static const ImpactData& DataOf(ImpactTypeEnum type);

    Task<> Initialize();
    bool IsInitDone() const { return _isInitDone; }
    void Unsubscribe();
    // The cost in seeds of each level of that item type. The last is shown but never charged.
    const std::vector<int>& CostsOf(const std::string& collectableType) const;

    void AddImpact(Impact& impact);
    void RemoveImpact(Ref<Impact> impact);
    // Both in the order in which they were added.
    std::vector<Ref<Impact>> Impacts() const;
    std::vector<Ref<Impact>> UncompletedImpacts() const;

    // The panel's button: gives seeds, collects the orb that waits, or completes the building.
    void HandlerImpactButtonInteraction();
    Task<> RequestLevelUp(Ref<Impact> impact);
    static Task<> PayWhatIsOwedToCommunity();
    // Below the player's record.
    static constexpr std::string_view OwedToCommunity = "owed/community";
    void PlayOrbReward(Impact& impact, bool rareOrb);
    Task<> RequestOrb(Ref<Impact> impact, bool openPopup = false);
    void HandleClicOnImpact(Impact& impact);
    // Shows which orb the next level of the card's building gives.
    void RefreshLayouts(const Impact& impact);
    void ClosePanel() { _onPanelClosed.Raise(); }

    // False dims the panel and locks it.
    void SetCurrentImpact(bool enabled);
    bool IsImpactUILocked() const { return _isImpactUILocked; }
    bool IsLevelingUp() const { return _isLevelingUp; }
    bool IsBusy() const { return _isImpactUILocked || _isLevelingUp; }

    // For a type's name or "global". The backend keeps the higher of this score and the one it has.
    Task<> SetScoreAndGetPlayerRank(int score, std::string impactId);
    // Announces the best donors from the lowest up. A later call supersedes one that is still under way.
    Task<> GetTopGlobalPlayers(std::string impactId);

    Event<> OnInitializationDone;
    // Just before the panel is locked.
    Event<> OnImpactAction;
    Event<> OnImpactListUpdated;
    Event<Impact&> OnImpactLevelUp;
    Event<Impact&> OnImpactRequestOrb;
    Event<ImpactTypeEnum> OnFullLevelImpactCountUpdated;
    Event<ImpactTypeEnum> OnSelectedImpactChanged;
    Event<int> OnPlayerRankUpdated;
    Event<const RankSlot&> OnPlayerRankSlotInvoke;
    Event<> _onPanelClosed;

    // In real-world units: the player's, everybody's, and what one full building adds.
    std::map<ImpactTypeEnum, int> PlayerRealImpact;
    std::map<ImpactTypeEnum, int> CommunityRealImpact;
    std::map<ImpactTypeEnum, int> ImpactMaxLevelValues;
    // The last known, by a type's name or "global".
    std::map<std::string, int> ImpactRank;
    std::vector<RankSlot> PlayerRankSlotList;
    // Worked out by the panel's redraw.
    bool IsLevelingUpAllowed = false;

    Ref<Impact_CongratsDisplay> CongratsDisplay;
    Ref<Image> _orbeImage;
    int _globalPlayersCount = 50;

private:
    void OnDisable() override { Unsubscribe(); }
    void CheckToAddFullLevelImpact(Impact& impact, bool startLoad);
    Task<> UpdateRealImpactCount(int addValue, ImpactTypeEnum type);
    Routine WaitForLevelUpImpact(Ref<Impact> impact);
    Routine WaitForDisplayCongrats(Ref<Impact> impact, float seconds);
    // The seeds, the building's new level, the player's donation and xp, and a note of what the community's counter
    // is owed, in one write: the seeds that fly afterwards only show what is stored.
    Task<> StoreGift(Ref<Impact> impact, int cost);
    // The community's counter is shared by every player, so it cannot be written with a gift. The backend adds each
    // note to its counter and crosses it out in one commit; PayWhatIsOwedToCommunity asks again for the notes that a
    // game stopped before asking.
    static Task<> PayToCommunity();
    void FlySeeds(Impact& impact, int cost);
    void ShowLevelUp(Impact& impact);
    void CreatePlayerSnapshot(const backend::Snapshot& row, int rank);

    std::map<std::string, std::vector<int>> _objectifs;
    std::vector<Ref<Impact>> _impacts;
    // Those that are full, and counted.
    std::vector<Ref<Impact>> _fullLevelImpacts;
    std::vector<backend::Listener> _realDonationListeners;
    bool _isImpactUILocked = false;
    bool _isLevelingUp = false;
    bool _isInitDone = false;
    int _topReadCount = 0;
};

// "p_global_donation_<type>_<what>", translated: "name", "info", "info_simple" or "localisation".
std::string CauseText(Impact::ImpactTypeEnum type, std::string_view what);
} // namespace tov

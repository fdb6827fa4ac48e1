#pragma once

#include "game/impacts/objectives/Objectives_Creator.h"
#include "game/services/Singleton.h"

namespace tov
{
class Objectives_Interface;

// Where the player stands on each ladder of objectives, and the opening of its chests, one after the other.
class Objectives_Manager : public Current<Objectives_Manager>
{
public:
    using ImpactTypeEnum = Impact::ImpactTypeEnum;
    using Rungs = std::map<ImpactTypeEnum, ObjectivePtr>;

    // The player's real-world count, or the community's.
    static int CountOf(ObjectiveType kind, ImpactTypeEnum type);

    Task<> Initialize();
    Ref<Objectives_Creator> Creator() const { return _creator; }
    Ref<Objectives_Interface> Interface() const { return _interface; }
    void ChangeSelectedImpact(ImpactTypeEnum type) { CurrentSelectedImpact = type; }

    // The first rung whose chest is shut or, on a finished ladder, the last one. Null until the ladders are loaded.
    ObjectivePtr CurrentRung(ObjectiveType kind, ImpactTypeEnum type) const;
    // How far the count has come from the rung below to this one, from 0 to 1.
    float ProgressOf(const Objectives_Objective& rung) const;
    bool IsOpened(const Objectives_Objective& rung) const;
    // Only a count of chests is stored, so they must be opened in their order.
    bool CanClaim(const Objectives_Objective& rung) const;
    // Opens the chest of a rung that CanClaim: its page shows the reward, which is stored with the count of opened
    // chests as the page closes.
    void Claim(const Objectives_Objective& rung);

    // The cause that the screens show.
    ImpactTypeEnum CurrentSelectedImpact = ImpactTypeEnum::reforestation;
    // The current rungs, and those below them (null under a first rung).
    Rungs CurrentSoloObjectifs;
    Rungs LastSoloObjectifs;
    Rungs CurrentCommuObjectifs;
    Rungs LastCommuObjectifs;
    // How many chests are opened.
    std::map<ImpactTypeEnum, int> SoloObjectifsCollected;
    std::map<ImpactTypeEnum, int> CommuObjectifsCollected;

    // A refresh has found the current rung reached.
    Event<> OnObjectifCompleted;
    // A chest is being opened, or its ladder has moved on.
    Event<> OnLaddersChanged;

    Ref<Objectives_Creator> _creator;
    Ref<Objectives_Interface> _interface;

private:
    Task<> RefreshObjectifs(ObjectiveType kind, ImpactTypeEnum type);
    Task<> ObjectifCompleted(ImpactTypeEnum impactType, ObjectiveType objectifType);
    ObjectivePtr RungBelow(const Objectives_Objective& rung) const;
    int OpenedChests(ObjectiveType kind, ImpactTypeEnum type) const;

    // No chest answers while the last one is being stored.
    bool _isClaiming = false;
};
} // namespace tov

/*
 * Counts a player's progress in one mission and carries it through the claim. Advance fills the
 * current iteration and stores the count; Claim opens the reward page and hands it the record's
 * next state, to be written with the reward. RewardCallback then brings the fields in memory to
 * that same state and refreshes the views. Between the two, Claimed freezes the progress.
 */
#include "game/impacts/missions/Missions_MissionTracker.h"

#include "core/Text.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/missions/Missions_Item2D.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/CloudDatabase.h"

#include <limits>

namespace tov
{
using MissionType = Missions_Mission::MissionType;

namespace
{
// Converting a double outside int's range is undefined behaviour, so the value is clamped first.
// The callers compute in double for the same reason: the sum or product cannot overflow an int
// before it gets here.
int Saturated(double number)
{
    return static_cast<int>(
        std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

Missions_MissionTracker::Missions_MissionTracker(MissionPtr mission, bool isRunning, int currentObjectif, int iteration)
    : MissionId(mission->Id), MissionRef(std::move(mission)), IsRunning(isRunning), CurrentObjectif(currentObjectif),
      Iteration(iteration)
{
    CalculateObjectif();
}

// With sum, a base of 5 and an increment of 3 give 5 + 3 * 2 = 11 at iteration 2. A mission with a
// last iteration ignores both numbers and has a target of 1. Must run again whenever Iteration or
// CurrentObjectif is replaced, since Completed is derived here too.
void Missions_MissionTracker::CalculateObjectif()
{
    const Missions_Mission& mission = *MissionRef;
    const double growth = static_cast<double>(mission.Increment) * Iteration;
    if (mission.MaxIteration != 0)
        Objectif = 1;
    else if (mission.Operator == Missions_Mission::MissionOperator::sum)
        Objectif = Saturated(mission.Objectif + growth);
    else
        Objectif = Saturated(mission.Objectif * growth);
    Completed = CurrentObjectif >= Objectif;
}

void Missions_MissionTracker::Advance(int count)
{
    // A claimed iteration is full, and its claim's write sets the next one's start: a write from here could land after
    // it and fill the next iteration with what this one counted.
    if (Claimed)
        return;
    // The surplus is dropped, not carried into the next iteration: 4 of 5 plus a report of 3 gives
    // 5.
    CurrentObjectif = std::min(Objectif, Saturated(static_cast<double>(CurrentObjectif) + count));
    if (CurrentObjectif == Objectif)
        Completed = true;
    OnTrackerChanged.Raise();
    CloudDatabase::SetValueAsync(DatabaseNode::Player, Path() + "/currentObjectif", CurrentObjectif);
    if (Item2D)
        Item2D->UpdateView();
}

std::string Missions_MissionTracker::Description() const
{
    // A building starts at level 1, so the first iteration asks for level 2.
    const std::string withLevel = text::Replace(MissionRef->Description, "{level}", std::to_string(Iteration + 2));
    return text::Replace(withLevel, "{objective}", std::to_string(Objectif));
}

// An achievement's xp is fixed. For the other types it grows with the iteration: 10 xp with an
// increment of 5 gives 25 at iteration 3.
int Missions_MissionTracker::XP() const
{
    if (MissionRef->Type == MissionType::achievement)
        return MissionRef->XP;
    return Saturated(MissionRef->XP + static_cast<double>(Iteration) * MissionRef->Increment);
}

Value::Map Missions_MissionTracker::Rewards() const
{
    Value::Map rewards{{"xp", XP()},
                       {"seeds", MissionRef->Seeds},
                       {"tickets", MissionRef->Tickets},
                       {"orbRare", MissionRef->OrbRare},
                       {"orbCommune", MissionRef->OrbCommon}};
    // Empty names are skipped, so "a,,b" becomes "a,b", and the "props" key is left out when no
    // name remains. The numeric rewards are present even at 0.
    const std::vector<std::string> props = text::Split(MissionRef->Pros, ',', text::Empty::Skip);
    if (!props.empty())
        rewards["props"] = text::Join(props, ",");
    return rewards;
}

void Missions_MissionTracker::Claim()
{
    // The claim is stored with the reward: a game stopped before has neither, and offers the claim again.
    Value::Map mark;
    for (auto& [key, value] : NextIteration())
        mark[Missions_Rewards::InPlayerRecord(Path() + "/" + key)] = std::move(value);
    AppManager::Instance()->Rewards()->DisplayMarkedRewardPages(
        {.Context = "p_rewards_context_mission",
         .Callback = Bind<>(*this, &Missions_MissionTracker::RewardCallback),
         .Rewards = Rewards(),
         .Mark = std::move(mark)});
    // Makes IsClaimable false at once, so a second press cannot open another page for the same
    // iteration; the event then greys the button.
    Claimed = true;
    OnTrackerChanged.Raise();
}

// Used twice, for the write in Claim and for the fields in EndIteration. Both get the same answer
// because Advance does nothing while Claimed is set; a change to the fields in between would make
// memory and record disagree.
Value::Map Missions_MissionTracker::NextIteration() const
{
    if (MissionRef->Type != MissionType::recurrent)
        return {{"iteration", Iteration}, {"isRunning", false}, {"currentObjectif", CurrentObjectif}};
    const int next = Iteration + 1;
    // MaxIteration is itself still played: with a limit of 3, claiming iteration 2 leads to a
    // running iteration 3, and claiming that one stops the mission.
    const bool isRunning = IsRunning && (MissionRef->MaxIteration == 0 || next <= MissionRef->MaxIteration);
    return {{"iteration", next}, {"isRunning", isRunning}, {"currentObjectif", 0}};
}

void Missions_MissionTracker::EndIteration()
{
    // What the claim's write stored.
    const Value::Map next = NextIteration();
    Iteration = next.at("iteration").AsInt();
    IsRunning = next.at("isRunning").AsBool();
    CurrentObjectif = next.at("currentObjectif").AsInt();
    // Missions of the other types return with Claimed still set, so later reports cannot advance
    // them.
    if (MissionRef->Type != MissionType::recurrent)
        return;
    Claimed = false;
    CalculateObjectif();
}

void Missions_MissionTracker::RewardCallback()
{
    // Comes first, as the choice below between refreshing and removing the row depends on the new
    // IsRunning.
    EndIteration();

    const Ref<Missions_Display> popup = Missions_Manager::Instance()->Display();
    if (IsRunning)
        OnTrackerChanged.Raise();
    else if (popup && Item2D)
        popup->RemoveTrackerItem(Item2D->GetObject());
    if (popup)
        popup->RefreshEndOfDaily();
    if (Dashboard_Manager::Instance() && Dashboard_Manager::Instance()->MaisonPanel->IsActive())
        Dashboard_Manager::Instance()->ClicOnMaison();
}
} // namespace tov

#pragma once

#include "backend/client/Reference.h"
#include "engine/scene/Component.h"

namespace tov
{
// Follows the seeds given towards one kind of zone, and shows its content or its marker. It listens to nothing until it
// is initialised, which the island does not do: zones are bought through Zones_Manager.
class Zone : public Component
{
public:
    Task<> Initialize();
    virtual void SetProgression(const backend::Snapshot& xp);
    void SetState(const backend::Snapshot& state);

    const std::string& ZoneType() const { return _zoneType; }
    int TotalSeedsToReach() const { return _totalSeedsToReach; }
    int CommunityDonation() const { return _communityDonation; }
    int Donation() const { return _refDonation; }
    int CurrentCount() const { return _currentCount; }
    // A goal has five steps.
    int CurrentStep() const;

    // The xp from which it shows.
    int _levelApparition = 0;
    std::string _zoneType;
    int _totalSeedsToReach = 100;
    Ref<Object> _content;
    Ref<Object> _marker;
    int RemoteStep = 0;

private:
    void OnDisable() override;

    backend::Reference Record() const;
    void Mirror(const backend::Reference& node, int& field);

    int _communityDonation = 0;
    int _refDonation = 0;
    int _currentCount = 0;
    bool _followsState = false;
};
} // namespace tov

#pragma once

#include "game/impacts/orbs/Orb.h"
#include "game/player/hud/ResourceChange.h"
#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Label;
class OrbLootManager;
class OrbOpeningInterface;
class OrbWorldObject;

// Runs the orb scene: each time it is shown, it asks the backend what the orb holds, grants that, and counts the taps
// that reveal it.
class OrbManager : public Singleton<OrbManager>
{
public:
    // Requests and prepares one orb.
    Task<> Reset();
    // One tap on the orb.
    void OpenOrb();
    int LootCount() const { return _lootCount; }
    bool CanOpenOrb() const { return _canOpenOrb; }

    // In tickets.
    int OpenAnotherCost() const { return SelectedOrb.Rarity == Orb::Rare ? 3 : 1; }
    void RefreshOpenNewOrbButton();
    void ClickOnBack();
    void ClickOnOpenNewOrb();

    Orb SelectedOrb;
    // With the loot that is left.
    Event<int> OnOrbCountUpdate;
    Event<> OnOrbClicked;
    Event<> OnInitDoneForOrb;

    Ref<OrbLootManager> _orbLootManager;
    Ref<OrbOpeningInterface> _orbOpeningInterface;
    Ref<OrbWorldObject> _orbWorldObject;
    // Shown until the reply has been read.
    Ref<Object> _waitingSign;
    Ref<Button> _openNewOrbButton;
    // Why the button above cannot be pressed, when it cannot.
    Ref<Label> _openAnotherReason;

private:
    void OnEnable() override;
    Task<> Initialize();

    // Yields whether the orb's loot has been granted.
    Task<bool> RequestOrb();
    // Both put what they grant into `write`, which also takes the orb and its price.
    void GrantItem(Value::Map& write, const std::string& id, int count);
    void GrantCurrency(Value::Map& write, GainType currency, int amount);
    void PostGains();

    int _lootCount = 0;
    bool _canOpenOrb = false;
    // The gains of this visit, for the counters to play when the player goes back.
    std::vector<ResourceChange> _resourceChanges;
};
} // namespace tov

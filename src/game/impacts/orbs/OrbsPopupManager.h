#pragma once

#include "backend/client/Reference.h"
#include "game/player/hud/ResourceChange.h"
#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Label;
class Orbes_Collectable;

// The player's orbs: it grants them, lists them in a popup, takes the price of an opening and shows the orb scene.
class OrbsPopupManager : public Singleton<OrbsPopupManager>
{
public:
    // One orb that the player owns.
    struct Orb
    {
        // Its rarity.
        std::string OrbId;
        std::string BiotopeId;
        std::string Key;
    };

    // The half of the popup that shows one rarity.
    struct Side
    {
        std::string orbId;
        int starCost = 0;
        Ref<Label> count;
        Ref<Label> costText;
        Ref<Button> payButton;
        Ref<Button> adsButton;
        Ref<Button> shopButton;
    };

    // Works in any scene. An empty rarity stands for a common orb, an empty biotope for any that is unlocked.
    // `earnedBy` (paths below the player's record) is written in the same write as the orb.
    static Task<> AddOneOrbToBDD(std::string orbId, std::string biotopeId, std::string source,
                                 Value::Map earnedBy = {});
    // The record of a new orb, put into `write` (paths below the player's record) for a write that grants it with
    // what earns it; once that has landed, CountGainedOrb counts it. Yields its rarity.
    static std::string AddNewOrbTo(Value::Map& write, std::string orbId, std::string biotopeId);
    static Task<> CountGainedOrb(std::string orbId);

    Task<> Initialize();
    int OrbsCount() const { return static_cast<int>(_orbs.size()); }
    std::vector<Orb> CommonOrbs() const { return OrbsOf(_common.orbId); }
    std::vector<Orb> RareOrbs() const { return OrbsOf(_rare.orbId); }
    const std::string& LastOrbId() const { return _lastOrbId; }

    void ClickOnOrbCollectable();
    void ClickOnClose() { _orbsInventory->SetActive(false); }
    void ClickOnShop();
    void Populate();
    // Registers a carrier, or unregisters one that is registered.
    void ManageOrbsCollectable(Orbes_Collectable& carrier);

    // Does nothing until the opening before has had its reply.
    Task<> RequestOrbOpening(std::string orbId, bool fromAds);
    void OpenNewOrb() { RequestOrbOpening(_lastOrbId, false); }
    // Puts the orb being opened and its price into `write`, the write that grants its loot: the orb is taken and paid
    // for only with what it holds. Yields the price.
    int PayForOpeningIn(Value::Map& write) const;
    // The orb scene ends each opening with one of these. The second, when nothing was written, says so.
    void ConfirmOpening();
    void CancelOpening();
    void CloseOrbScene();

    // With the number of orbs.
    Event<int> OnPopulated;

    Ref<Object> _orbScene;
    // Hidden while the orb scene shows.
    Ref<Object> _islandUI;
    Ref<Object> _buildUI;
    Ref<Object> _orbsInventory;
    Ref<Label> _message;
    Side _common{"Commune", 1};
    Side _rare{"Rare", 3};

private:
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }
    void Unsubscribe();
    void BindButtons(const Side& side);
    void HandleOrbAdded(const backend::Snapshot& record);
    void HandleOrbRemoved(const backend::Snapshot& record);
    std::vector<Orb> OrbsOf(std::string_view orbId) const;

    // Chooses the orb to open. Yields whether the player had such an orb and could pay for it.
    Task<bool> TakeOrb(std::string orbId, bool fromAds);
    Task<> OpenOrbScene();
    void ShowIslandInterface(bool isShown);

    std::vector<Orb> _orbs;
    std::vector<Ref<Orbes_Collectable>> _orbs_collectables;
    std::vector<backend::Listener> _listeners;
    // What the openings of this visit have cost, for the counters to play when the scene closes.
    std::vector<ResourceChange> _ticketSpent;
    // The orb of the opening under way, and its price.
    Orb _target;
    int _targetCost = 0;
    std::string _lastOrbId;
    bool _isOpening = false;
    bool _orbSceneOpened = false;
};
} // namespace tov

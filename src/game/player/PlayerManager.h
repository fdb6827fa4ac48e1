#pragma once

#include "backend/client/Reference.h"
#include "backend/common/User.h"
#include "core/PerRun.h"
#include "game/player/PlayerCollectable.h"
#include "game/player/levels/LevelUpController.h"
#include "game/services/Singleton.h"

namespace tov
{
// The signed-in player: name, avatar, currencies, donations and items. The database is the source of truth: whoever
// grants or spends writes there (see Wallet.h), and this copies the new values.
class PlayerManager : public Singleton<PlayerManager>
{
public:
    static constexpr const char* DefaultName = "Lumo Helper";
    static constexpr const char* CharacterTileId = "ge_age_CharacterTile";

    // The avatar's accessories; -1 is none.
    struct CharacterStruct
    {
        int CollarIndex = -1;
        int HatIndex = -1;
        int BeltIndex = -1;
        int SkinIndex = 0;
    };

    // The seeds given to each cause.
    struct DonationsStruct
    {
        // Yields the new total, or 0 for a name that is no cause.
        int IncreaseDonation(std::string_view name, int count = 1);

        int Reforestation = 0;
        int Animaux = 0;
        int Dechets = 0;
        int Abeilles = 0;
    };

    // Empty while nobody is signed in.
    static std::string playerKeyId();

    // Loads the player, the level table and the catalogue, having a new player's record created first.
    Task<> Initialize();
    void Subscribe();
    void Unsubscribe();

    // These two log a failure; the deletion also yields whether it succeeded.
    static Task<> CreatePlayer(std::string playerType, std::optional<std::string> udid);
    static Task<bool> DeletePlayer(std::string uid, std::string token);

    // Yields whether the name was accepted and stored; a write that fails fails the task.
    // Yields the text that tells why the name was refused, or nothing once it is stored.
    Task<std::string> SetName(std::string newName);
    void TestPseudo() { SetName(PSEUDOTOTEST); }

    // The setters change only what is held, and raise their event even for no difference.
    int Tickets() const { return _tickets; }
    void SetTickets(int value);
    int Seeds() const { return _seeds; }
    void SetSeeds(int value);
    // Does nothing when the player has too few.
    Task<> LoseStars(int amountStars);

    Ref<tov::LevelUpController> LevelUpController() const { return _levelUpController; }

    void SetCharacterIndex(int index);
    // Each dresses the shown character, and stores the index that it wrapped to.
    void SetHatIndex(int index);
    void SetCollarIndex(int index);
    void SetBeltIndex(int index);
    void SetSkinIndex(int index);

    // Null when the player has no record of that item.
    PlayerCollectablePtr FindCollectable(std::string_view id) const;
    // These three refuse, with an error line, an id that is not in the catalogue.
    PlayerCollectablePtr CreateCollectable(const std::string& id, int remainCount, int owned, bool shouldCreateInBdd);
    Task<> CreateCollectablesInBdd(std::string id, int remainCount, int owned);
    Task<> CheckCollectableAndCreateOrUpdate(std::string id, int newRemain, int newOwned, int ownedIncrement,
                                             int remainIncrement, bool shouldCreateInBdd);
    // One more copy, owned and ready to place.
    void GrantCollectable(const std::string& id) { CheckCollectableAndCreateOrUpdate(id, 1, 1, 1, 1, true); }
    // The same, for a write that grants it together with what pays for it: the record's new counts go into `write`
    // (paths below the player's record).
    void GrantCollectableIn(Value::Map& write, const std::string& id);

    bool IsCharacterTileDeploy() const { return _isCharacterTileDeploy; }
    void SetIsCharacterTileDeploy(bool isOnIsland) { _isCharacterTileDeploy = isOnIsland; }

    // With the new value minus the old.
    static inline Event<int> OnStarsChanged;
    static inline Event<int> OnSeedsChanged;

    std::string PSEUDOTOTEST = "Robin";
    std::string Name = DefaultName;
    int CharacterIndex = 0;
    CharacterStruct Character;
    DonationsStruct Donations;
    // The same records twice. Add to them through CreateCollectable.
    std::vector<PlayerCollectablePtr> PlayerCollectables;
    std::map<std::string, PlayerCollectablePtr, std::less<>> PlayerCollectablesDictionnary;
    // How many avatar tiles were in the inventory at start-up.
    int _remainCountCharacterTile = 0;
    Ref<tov::LevelUpController> _levelUpController;

private:
    void OnDisable() override { Unsubscribe(); }

    Task<> LoadProfile(Value stored);
    Task<> WriteTechnicalData(backend::Snapshot maintenance);
    void HandleStarsChanged(const backend::Snapshot& count);
    void HandleSeedsChanged(const backend::Snapshot& count);

    Task<> LoadCollectables(backend::Snapshot records);
    PlayerCollectablePtr AddRecord(PlayerCollectable record);
    Task<> TopUpTerrain(const std::string& id);
    void HandleCollectableChanged(const backend::Snapshot& stored);
    void CheckAndCreateCollectableCharacterTileIfNull();
    void CheckRemainCountCharacterTile();

    int _tickets = 0;
    int _seeds = 0;
    bool _isCharacterTileDeploy = false;
    std::vector<backend::Listener> _listeners;
};

// Shorthands for the player's level controller, and for the level confirmed so far.
inline LevelUpController& PlayerLevels()
{
    return *PlayerManager::Instance()->LevelUpController();
}
inline int PlayerLevel()
{
    return PlayerLevels().Level();
}
} // namespace tov

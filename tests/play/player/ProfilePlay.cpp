/*
 * Checks that the stored player record and the running game's profile agree: after a new game,
 * after a start on an older or damaged record, after changes written from elsewhere, after a name
 * is sent, and with a catalogue that has gaps. A test about start-up must put its data in place
 * before the launch, because a later write arrives as a change to a running game and takes another
 * path. Most checks then read both sides, the record through ReadPlayer or ReadRecord and the live
 * objects through Player(), after waiting or stepping a few frames.
 */
#include "game/player/catalogue/InventoryManager.h"
#include "play/player/PlayerPlay.h"

namespace tov
{
namespace
{
// Comparing a whole record with this value also demands that the record holds nothing but these
// two counts.
Value Stock(int remaining, int owned)
{
    return Value::Map{{"remain_count", remaining}, {"owned", owned}};
}

// Picks out only the two counts, so a record that carries further fields can still be compared.
std::pair<int, int> StockOf(const Value& record)
{
    return {record["remain_count"].AsInt(), record["owned"].AsInt()};
}
} // namespace

TEST_F(PlayerPlay, ANewGameCreatesTheRecordAndARestartShowsTheSame)
{
    Server();
    Write(std::string(DataRoot) + "Jsons/startVideoURL/active", false);
    Launch();
    Tap("Consent/Accept", 20);
    Tap("MainPage/NewGame");
    WaitForIsland();

    const Value start = Read("Backend/StartRecords/playerStart");
    // The first pass looks at the new game and the second at the same game after a restart. The
    // same numbers must hold both times, so loading may neither grant the starting stock again nor
    // lose it.
    for (int run = 0; run < 2; ++run)
    {
        Wait(0.3);
        EXPECT_EQ(Shown("Seeds"), start.At("seeds/count").AsText());
        EXPECT_EQ(Shown("Tickets"), start.At("stars/count").AsText());
        EXPECT_EQ(Shown("Level"), "1");
        EXPECT_EQ(ReadPlayer("level"), 1);
        EXPECT_EQ(ReadPlayer("technicalData/applicationVersion"), TOVARIA_VERSION);
        for (const char* terrain : {"ge_age_Un_Terrain", "nc_ase_Un_Terrain", "es_ase_Un_Terrain"})
            EXPECT_EQ(StockOf(ReadRecord(terrain)), std::pair(1000, 1000)) << terrain;
        // One tile is owned and none is left in stock, unlike the terrains, which start with all
        // 1000 still to place.
        EXPECT_EQ(StockOf(ReadRecord(PlayerManager::CharacterTileId)), std::pair(0, 1));
        EXPECT_EQ(Player().FindCollectable("ge_age_Un_Lampadaire1")->CollectedCount, 1);
        if (run == 0)
            Restart();
    }
}

TEST_F(PlayerPlay, StartUpLoadsAndMendsAStoredProfile)
{
    // Each key is a path into the prepared record and replaces just that part; nullptr takes the
    // level away, and the profile then has to fall back to level 1.
    StartOnIsland({{"level", nullptr},
                   {"donations/dechets", 12},
                   {"avatar/hatIndex", 2},
                   {"technicalData/maintenance", false},
                   {"inventory/collectables/ge_age_Un_Terrain", Stock(600, 400)},
                   {"inventory/collectables/nc_ase_Un_Terrain", Stock(600, 800)},
                   {"inventory/collectables/es_ase_Un_Terrain", Stock(100, 800)},
                   {"inventory/collectables/ge_age_CharacterTile", Stock(0, 3)}});
    Step(2);

    EXPECT_EQ(PlayerLevel(), 1);
    EXPECT_EQ(Player().Donations.IncreaseDonation("dechets", 3), 15);
    EXPECT_EQ(Player().Character.HatIndex, 2);
    EXPECT_EQ(Player().Character.BeltIndex, -1);
    EXPECT_EQ(ReadPlayer("technicalData/maintenance"), false);
    // The three terrains show three outcomes. With 600 left of 400 owned, the 600 stays and owned
    // rises to 1500; 600 of 800 is kept exactly as stored; 100 of 800 is filled up to 1000 while
    // owned stays 800.
    EXPECT_EQ(StockOf(ReadRecord("ge_age_Un_Terrain")), std::pair(600, 1500));
    EXPECT_EQ(ReadRecord("nc_ase_Un_Terrain"), Stock(600, 800));
    EXPECT_EQ(StockOf(ReadRecord("es_ase_Un_Terrain")), std::pair(1000, 800));
    // Three owned tiles are cut down to one. What remains depends on the island: 0 when the tile
    // is already deployed, otherwise 1, so that stock and island together hold a single tile.
    EXPECT_EQ(ReadRecord(PlayerManager::CharacterTileId), Stock(Player().IsCharacterTileDeploy() ? 0 : 1, 1));
}

TEST_F(PlayerPlay, ChangesMadeElsewhereReachTheProfile)
{
    StartOnIsland({{"seeds/count", 10}, {"stars/count", 10}});
    std::vector<int> differences;
    // Both listeners append to one list, so the order of the changes is checked along with their
    // size: 14 - 10 gives 4 and then 7 - 10 gives -3.
    PlayerManager::OnSeedsChanged.Add(*this, [&](int difference) { differences.push_back(difference); });
    PlayerManager::OnStarsChanged.Add(*this, [&](int difference) { differences.push_back(difference); });

    WritePlayer("seeds/count", 14);
    WritePlayer("stars/count", 7);
    WritePlayer("inventory/collectables/es_ort_Phare",
                Value::Map{{"collected_count", 4}, {"bought_count", 3}, {"remain_count", 2}, {"owned", 5}});
    // The error has to be expected before the write that causes it. The unknown item is reported
    // and left out of the profile, and the valid record written just before it is still taken
    // over.
    test::ExpectError("object ID :no_such_item");
    WritePlayer("inventory/collectables/no_such_item", Stock(1, 1));
    Step(3);

    EXPECT_EQ(differences, std::vector({4, -3}));
    EXPECT_EQ(CountAnalytics("VirtualCurrencyEarned"), 1);
    EXPECT_EQ(CountAnalytics("VirtualCurrencySpend"), 1);
    const PlayerCollectable& record = *Player().FindCollectable("es_ort_Phare");
    EXPECT_EQ(std::tie(record.CollectedCount, record.BoughtCount, record.RemainCount, record.Owned),
              std::tuple(4, 3, 2, 5));
    EXPECT_EQ(record.CollectableRef->ID, "es_ort_Phare");
    EXPECT_FALSE(Player().FindCollectable("no_such_item"));

    // A cost above the balance is refused as a whole and not cut to what is there: 8 of 7 leaves
    // 7. A cost equal to the balance is allowed and leaves 0.
    Await(Player().LoseStars(8));
    EXPECT_EQ(ReadPlayer("stars/count"), 7);
    Await(Player().LoseStars(7));
    EXPECT_EQ(ReadPlayer("stars/count"), 0);
}

TEST_F(PlayerPlay, OnlyAnAcceptedNameIsStored)
{
    StartOnIsland();
    // SetName answers with the translation key of the refusal, or with an empty string once the
    // name is stored. An empty name and a forbidden one have different keys, and both leave the
    // old name in place.
    EXPECT_EQ(Await(Player().SetName("")), "p_perso_select_06");
    EXPECT_EQ(Await(Player().SetName("admin")), "p_perso_select_07");
    EXPECT_EQ(test::CountLogged("The name was refused"), 2);
    EXPECT_EQ(ReadPlayer("name"), "Robin");

    EXPECT_EQ(Await(Player().SetName("Zoé & Léo")), "");
    EXPECT_EQ(ReadPlayer("name"), "Zoé & Léo");
    // An accepted name is stored in two places, the player's own record and the shared list keyed
    // by player id, and the two must match.
    EXPECT_EQ(Read("Communauté/PlayersName/" + PlayerId()), "Zoé & Léo");
}

TEST_F(PlayerPlay, TheCatalogueCopesWithRepeatsAndGaps)
{
    // The player is prepared and the game launched in separate steps, because the catalogue
    // entries have to be written between the two.
    PreparePlayer();
    const std::string inventory = std::string(DataRoot) + "Inventory/";
    Write(inventory + "Biotopes/x1", Value::Map{{"Id_biotope", "far"}, {"Level_unlock", 999}});
    Write(inventory + "Biotopes/x2", Value::Map{{"Id_biotope", "ge"}});
    Write(inventory + "Biotopes/x3", Value::Map{{"Id_biotope", "skipped"}, {"Level_unlock", 2}});
    Write(inventory + "Collectables/zz_bare", Value::Map{{"Id_type", "unheard_of"}, {"Id_biotope", "far"}});
    // This entry has another key but the same id as the one above. Both stay in the list, while
    // Find returns the first, which is why the cost below is 0 and not 9.
    Write(inventory + "Collectables/zz_twin", Value::Map{{"Id_collectable", "zz_bare"}, {"Cost_seeds", 9}});
    Launch();
    WaitForIsland();

    const InventoryManager& catalogue = *InventoryManager::Instance();
    EXPECT_EQ(catalogue.BiotopeList().back()->ID, "far");
    EXPECT_EQ(catalogue.FindAllWithFilter([](const Collectable& item) { return item.ID == "zz_bare"; }).size(), 2u);
    const Collectable& bare = *catalogue.Find("zz_bare");
    EXPECT_EQ(bare.SeedCost, 0);
    EXPECT_EQ(bare.CollectableType, "unheard_of");
    EXPECT_EQ(bare.Biotope->UnlockLevel, 999);
    // An unknown type keeps its text in CollectableType but has no object behind it, so code that
    // follows these pointers must expect null.
    EXPECT_FALSE(bare.Type || bare.Package || bare.Rarity);

    const BiotopePtr second = catalogue.BiotopeList().at(1);
    EXPECT_EQ(PlayerLevels().DataOf(second->UnlockLevel).Rewards.at("biotope"), second->ID);
    // The biotope "skipped" asks for level 2, yet that level announces no biotope.
    EXPECT_FALSE(PlayerLevels().DataOf(2).Rewards.contains("biotope"));
}
} // namespace tov

/*
 * Opens orbs for tickets or a video and checks that the orb, its price and its loot change hands
 * together. The popup starts an opening, the backend settles it, and OrbManager then reveals the
 * loot that is already stored, tap by tap. Expected balances are worked out from the loot actually
 * drawn, as it can differ from run to run. Failed openings must leave the orb and the tickets
 * untouched, and orbs granted at the same time must all be counted.
 */
#include "engine/ui/Label.h"
#include "engine/ui/WorldText.h"
#include "game/impacts/orbs/Orbes_Collectable.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "play/impacts/ProgressPlay.h"

namespace tov
{
TEST_F(ProgressPlay, AnOrbIsPaidForAndRevealedTapByTap)
{
    StartOnIsland({{"seeds/count", 0},
                   {"stars/count", 6},
                   {"inventory/orbes",
                    Value::Map{{"a", OrbRecord("Rare")}, {"b", OrbRecord("Rare")}, {"c", OrbRecord("Commune")}}}});
    EXPECT_EQ(World::Get().Find<Orbes_Collectable>()->_counter->Text(), "3");
    Screenshot("impacts/landmarks");
    TapItem("ge_age_Porteur_Orbe");
    Wait(0.6);
    Screenshot("impacts/orbs-popup");
    // Kept from before the opening, because the loot is stored before it is revealed and each item
    // is later compared with its earlier count.
    const Value ownedBefore = ReadPlayer("inventory/collectables");
    Tap("Rare/Pay");
    Wait(1);
    Screenshot("impacts/orb-waiting");
    EXPECT_EQ(TextOf("OrbScene/Heading/Title"), "Rare orb");
    // The orb is already gone from the inventory before the first tap on the scene.
    EXPECT_FALSE(ReadPlayer("inventory/orbes/a").Exists());

    const OrbManager& scene = *OrbManager::Instance();
    ASSERT_EQ(scene.LootCount(), 5);
    // A rare orb costs 3 tickets, so 6 - 3 = 3 are left. Any tickets found in the loot are added
    // as the loop meets them.
    int tickets = 3;
    // Each tap reveals the next entry of the pool from front to back, while LootCount() tells how
    // many are still hidden. It reads 5 before the first tap and 4 just after it, which is when
    // the card is captured in mid-reveal.
    for (const auto& loot : scene.SelectedOrb.LootPool)
    {
        const std::string shot = "impacts/orb-" + std::to_string(scene.LootCount());
        Tap("OrbScene/Orb");
        Wait(0.15);
        if (scene.LootCount() == 4)
            Screenshot("impacts/orb-card");
        Wait(0.95);
        Screenshot(shot);
        EXPECT_FALSE(IsShown("OrbScene/Heading"));
        EXPECT_EQ(TextOf("Lines/Portrait"), "+" + std::to_string(loot->LootAmount));
        // The player began with 0 seeds, so the balance equals the amount in the loot. An item
        // instead raises its owned count by one.
        if (loot->ID == "Seed")
            EXPECT_EQ(ReadPlayer("seeds/count"), loot->LootAmount);
        else if (loot->ID == "Star")
            tickets += loot->LootAmount;
        else
            EXPECT_EQ(ReadPlayer("inventory/collectables/" + loot->ID + "/owned"),
                      ownedBefore[loot->ID]["owned"].AsInt() + 1);
    }
    WaitFor("OrbScene/Back");
    Wait(0.6);
    Screenshot("impacts/orb-end");
    EXPECT_EQ(Find("Portraits")->ChildCount(), 5);
    EXPECT_EQ(ReadPlayer("stars/count"), tickets);

    // An impatient second tap opens nothing more.
    DoubleTapAt(PointOf(*Find("OpenAnother")));
    RevealOrb();
    EXPECT_FALSE(CanPress("OpenAnother"));
    // A grey button says why, though the tickets are there.
    EXPECT_GE(ReadPlayer("stars/count").AsInt(), 3);
    EXPECT_EQ(TextOf("OpenAnother/Reason"), "You have no rare orb left to open.");
    // One opening from the popup and one from the double tap make 2. A double tap that opened
    // twice would give 3.
    EXPECT_EQ(ReadPlayer("Analytics/inventory/OrbOpenedCount"), 2);
    Tap("OrbScene/Back");
    Wait(8);
    EXPECT_EQ(TextOf("Counters/Tickets/Count"), ReadPlayer("stars/count").AsText());
    EXPECT_EQ(TextOf("Counters/Seeds/Count"), ReadPlayer("seeds/count").AsText());
    EXPECT_EQ(TextOf("OrbsButton/Badge"), "1");
}

TEST_F(ProgressPlay, InFrenchAnotherOrbThatCannotBePaidForSaysWhy)
{
    // The language has to be set before the game starts.
    _options.platform.language = "fr";
    // Two orbs but a single ticket: once the first is opened an orb remains, so the missing
    // tickets are the only reason left to show.
    StartOnIsland({{"stars/count", 1},
                   {"inventory/orbes", Value::Map{{"a", OrbRecord("Commune")}, {"b", OrbRecord("Commune")}}}});
    TapItem("ge_age_Porteur_Orbe");
    Tap("Commune/Pay");
    RevealOrb();
    Wait(0.6);
    // A ticket among the loot would pay for the second orb and make the checks below meaningless,
    // so the test stops here in that case.
    ASSERT_EQ(ReadPlayer("stars/count").AsInt(), 0) << "the orb holds no ticket";
    EXPECT_FALSE(CanPress("OpenAnother"));
    EXPECT_EQ(TextOf("OpenAnother/Reason"), "Pas assez de tickets pour en ouvrir un autre.");
    Screenshot("impacts/orb-end-short-fr");
}

TEST_F(ProgressPlay, ABuildingFromAnOrbIsPlacedFromTheEmptyCardAndTakesSeeds)
{
    StartOnIsland({{"level", 18},
                   {"progression", 1650},
                   {"seeds/count", 100},
                   {"maps/" + std::string(Nursery), nullptr},
                   {"inventory/collectables/ge_rie_Une_benne_a_recyclage", nullptr},
                   {"inventory/orbes/a", OrbRecord("Rare")}});
    Tap("ImpactPanel/FindBuilding");
    Tap("NoImpact/orb/Go");
    Tap("Rare/Pay");
    RevealOrb();
    // The id is copied before the scene is left, and it then finds the building's row, title and
    // card.
    const std::string building = OrbManager::Instance()->SelectedOrb.LootPool.front()->ID;
    Tap("OrbScene/Back");

    Tap("ImpactPanel/FindBuilding");
    Tap("NoImpact/inventory/Go");
    Wait(1);
    Screenshot("impacts/loot-in-inventory");
    Tap(building + "/Pick");
    Wait(1.2);
    DragCurrentTo({-1, -31});
    // The key is read while the tile is still the one being placed, before Done ends the
    // placement.
    const std::string key = Spawner().CurrentTile->BDDKey;
    UseTool("Done");
    EXPECT_EQ(TextOf("ImpactPanel/Card/Name"), Translate(building + "_title"));
    Tap("ImpactPanel/Give");
    WaitUntil([&] { return ReadPlayer("maps/" + key + "/impact/level") == 2; }, "the new building has grown");
}

TEST_F(ProgressPlay, WithoutTicketsAnOrbOpensForAVideoOrLeadsToTheShop)
{
    StartOnIsland({{"stars/count", 2}, {"inventory/orbes/a", OrbRecord("Rare")}});
    Tap("OrbsButton");
    Wait(0.5);
    // Two tickets do not cover the price of 3, so only the video is open for the rare orb. The
    // player owns no common orb, so its video button is off as well.
    EXPECT_FALSE(CanPress("Rare/Pay"));
    EXPECT_FALSE(CanPress("Commune/Video"));
    Tap("Rare/Video");
    WatchAd();
    RevealOrb();
    // The video replaces the price: the 2 tickets stay and the last loot, which has to be tickets
    // here, is added to them.
    EXPECT_EQ(ReadPlayer("stars/count"), 2 + OrbManager::Instance()->SelectedOrb.LootPool.back()->LootAmount);
    EXPECT_FALSE(ReadPlayer("inventory/orbes").Exists());
    Tap("OrbScene/Back");

    WritePlayer("stars/count", 0);
    WritePlayer("inventory/orbes/b", OrbRecord("Commune"));
    Tap("OrbsButton");
    Tap("Commune/Shop");
    WaitUntilGone("OrbsPopup/Panel");
    // Only the opening paid by video counts. Going to the shop opens nothing.
    EXPECT_EQ(CountAnalytics("OrbOpened"), 1);
}

TEST_F(ProgressPlay, AnOrbThatTheBackendCannotOpenIsKeptWithItsTickets)
{
    StartOnIsland({{"stars/count", 4}, {"inventory/orbes/a", Value::Map{{"orbeId", "Rare"}, {"biotopeId", "moon"}}}});
    Tap("OrbsButton");
    // The second attempt shows that a failure leaves the popup usable. Each failed attempt is
    // still counted in the analytics, while the orb and the 4 tickets stay.
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        Tap("Rare/Pay");
        Wait(1.5);
        EXPECT_EQ(TextOf("OrbsPopup/Message"), Translate("p_orbe_failed"));
        EXPECT_EQ(CountAnalytics("OrbOpened"), attempt);
        EXPECT_EQ(ReadPlayer("inventory/orbes/a/orbeId"), "Rare");
        EXPECT_EQ(ReadPlayer("stars/count"), 4);
    }
    Tap("OrbsPopup/Close");
    EXPECT_EQ(TextOf("Counters/Tickets/Count"), "4");
}

// Whatever stops the game in the middle of an opening, the orb is not taken or paid for without its loot.
TEST_F(ProgressPlay, AnOrbIsTakenAndPaidForOnlyWithItsLoot)
{
    StartOnIsland({{"stars/count", 4}, {"inventory/orbes/a", Value::Map{{"orbeId", "Rare"}, {"biotopeId", "ge"}}}});
    const Value items = ReadPlayer("inventory/collectables");
    // Only the write of the loot is refused. The orb and the tickets must stay as well, so all
    // three have to be stored together.
    Server().FailWrites(PlayerPath("inventory/collectables"));
    Tap("OrbsButton");
    Tap("Rare/Pay");
    Wait(1.5);
    EXPECT_EQ(TextOf("OrbsPopup/Message"), Translate("p_orbe_failed"));
    EXPECT_EQ(ReadPlayer("inventory/orbes/a/orbeId"), "Rare");
    EXPECT_EQ(ReadPlayer("stars/count"), 4);
    EXPECT_EQ(ReadPlayer("inventory/collectables"), items);

    Server().ClearFailures();
    Tap("Rare/Pay");
    WaitUntil([&] { return ReadPlayer("inventory/orbes").IsNull(); }, "the orb is opened");
    Wait(1);
    // The price leaves 4 - 3 = 1 ticket, plus those the loot may have brought, which the analytics
    // count.
    EXPECT_EQ(ReadPlayer("stars/count").AsInt(), 1 + ReadPlayer("Analytics/StarsEarnedCount").AsInt());
    EXPECT_NE(ReadPlayer("inventory/collectables"), items);
}

TEST_F(ProgressPlay, OrbsGrantedTogetherAreAllCounted)
{
    StartOnIsland({{"level", 1}});
    const Orbes_Collectable& carrier = *World::Get().Find<Orbes_Collectable>();
    const Object& badge = *carrier._counter->GetObject().Parent();
    Screenshot("impacts/carrier-without-orbs");
    EXPECT_FALSE(badge.IsActiveInTree()) << "a badge that would read 0";
    // The three grants run at the same time. If one overwrote another, the stored count or the
    // badge would end below 3.
    Await(WhenAll({OrbsPopupManager::AddOneOrbToBDD("", "", "GameMap"),
                   OrbsPopupManager::AddOneOrbToBDD("", "", "GameMap"),
                   OrbsPopupManager::AddOneOrbToBDD("Rare", "es", "impact")}));
    EXPECT_EQ(ReadPlayer("Analytics/inventory/OrbEarnedCount"), 3);
    // Reading index 1 also proves that two common orbs were stored, since at() throws when there
    // are fewer.
    EXPECT_EQ(OrbsPopupManager::Instance()->CommonOrbs().at(1).BiotopeId, "ge");
    EXPECT_EQ(OrbsPopupManager::Instance()->RareOrbs().at(0).BiotopeId, "es");
    EXPECT_TRUE(badge.IsActiveInTree());
    EXPECT_EQ(carrier._counter->Text(), "3");
}
} // namespace tov

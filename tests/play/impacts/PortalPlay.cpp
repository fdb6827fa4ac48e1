/*
 * Plays the portal popup from the tap on its island item to its texts, its share button and its
 * certificates. Each test stores its records before Launch, then moves through the interface by
 * taps and reads back what is shown, copied, opened or stored.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "play/impacts/ProgressPlay.h"

namespace tov
{
TEST_F(ProgressPlay, ThePortalShowsEachCauseAndCountsTheVisit)
{
    // The popup's 150 is 120 + 30, the two donations. The 20 under real_donations stays out of
    // that sum and turns up after the tap on dechets and in the shared text.
    PreparePlayer({{"donations/reforestation", 120}, {"donations/déchets", 30}, {"real_donations/dechets", 20}});
    Write("Communauté/real_donations", Value::Map{{"reforestation", 12345}, {"dechets", 880}});
    Launch();
    WaitForIsland();
    TapItem("ge_age_Portail");
    Wait(1);
    Screenshot("impacts/portal");
    EXPECT_THAT(ShownTexts("PortalPopup"), testing::IsSupersetOf({"12 345", "150", "#1"}));
    Tap("PortalPopup/Causes/dechets");
    Wait(0.5);
    EXPECT_THAT(ShownTexts("PortalPopup"), testing::IsSupersetOf({"880", "20"}));
    std::string shared;
    platform::Platform::Get().Share().Copied.Add(*this, [&](const std::string& text) { shared = text; });
    Tap("dechetsCard/Share");
    Wait(0.6);
    EXPECT_EQ(shared, Translate("p_share_dechets", 20));
    Screenshot("impacts/shared");
    Wait(3);
    EXPECT_EQ(ReadPlayer("missions/trackers/feat_1/currentObjectif"), 1);
    Tap("PortalPopup/Close");
    WaitUntilGone("PortalPopup/Panel");
}

TEST_F(ProgressPlay, ThePortalAddsCountsThatAreEachAsLargeAsTheyGo)
{
    // The true sum, 4,294,967,294, does not fit a signed 32-bit number and would wrap to -2, so
    // the total has to stop at the limit.
    PreparePlayer({{"donations/reforestation", INT32_MAX}, {"donations/déchets", INT32_MAX}});
    Launch();
    WaitForIsland();
    TapItem("ge_age_Portail");
    Wait(1);
    EXPECT_THAT(ShownTexts("PortalPopup"), testing::Contains("2 147 483 647"));
}

TEST_F(ProgressPlay, CertificatesComeNewestFirstAndBadOnesDoNoHarm)
{
    PreparePlayer();
    Write("Certificats/sample_3/date", "2024");
    Write("Certificats/sample_4/logo", "../../../runtime-config.txt");
    Write("Certificats/sample_5/url", "file:///etc/passwd");
    test::ExpectError("Skipping the broken certificate sample_3");
    Launch();
    WaitForIsland();
    TapItem("ge_age_Portail");
    Tap("CertificatesTab");
    Wait(0.5);
    Screenshot("impacts/certificates");

    std::vector<std::string> order;
    for (const Object* row : Find("Certificates/List/Content")->Children())
    {
        order.push_back(row->Name());
        EXPECT_EQ(row->FindBelow("Logo")->Require<Image>().GetSprite() != nullptr, row->Name() != "sample_4");
    }
    EXPECT_THAT(order, testing::ElementsAre("sample_2", "sample_5", "sample_1", "sample_4"));
    // This tap must open nothing, which is why the list below holds the address of sample_2 alone.
    Tap("sample_5/Link");
    Tap("sample_2/Link");
    EXPECT_THAT(_openedAddresses, testing::ElementsAre("https://example.org/certificates/2"));
}
} // namespace tov

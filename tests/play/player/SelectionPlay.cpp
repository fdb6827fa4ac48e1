#include "play/Playthrough.h"

#include "game/services/App_IdentifiedObject.h"
#include "game/services/TranslationManager.h"

namespace tov
{
TEST_F(Playthrough, ANewcomerSwipesToAnAnimalAndNamesIt)
{
    StartOnIsland({{"name", nullptr}});
    App_IdentifiedObject::GetById("character_selection")->GetObject().SetActive(true);
    Wait(0.5);
    Drag({200, 600}, {300, 600}, 0.1);
    Drag({200, 600}, {300, 600}, 0.6);
    Tap("CharacterSelection/Validate");
    Wait(0.3);
    EXPECT_EQ(TextOf("CharacterSelection/Feedback"), Translate("p_perso_select_05"));
    Screenshot("player/character-selection");

    Server().FailFunction("CheckPseudo");
    test::ExpectError("Error: ");
    TypeInto("CharacterSelection/Name", "Lumo Helper");
    Tap("CharacterSelection/Validate");
    Wait(0.3);
    EXPECT_EQ(TextOf("CharacterSelection/Feedback"), Translate("p_perso_select_06"));
    EXPECT_TRUE(ReadPlayer("name").IsNull());

    Server().ClearFailures();
    TypeInto("CharacterSelection/Name", "Merde");
    Tap("CharacterSelection/Validate");
    Wait(0.3);
    EXPECT_EQ(TextOf("CharacterSelection/Feedback"), Translate("p_perso_select_07"));
    Screenshot("player/character-selection-refused");
    EXPECT_TRUE(ReadPlayer("name").IsNull());

    TypeInto("CharacterSelection/Name", "Zoé<b>!");
    Tap("CharacterSelection/Validate");
    WaitUntilGone("CharacterSelection/Panel");
    Wait(0.3);
    EXPECT_EQ(ReadPlayer("name"), "Zoéb");
    EXPECT_EQ(Read("Communauté/PlayersName/" + PlayerId()), "Zoéb");
    EXPECT_EQ(ReadPlayer("avatarIndex"), 4);
}
} // namespace tov

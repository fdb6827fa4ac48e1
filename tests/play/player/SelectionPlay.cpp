#include "engine/ui/controls/TextField.h"
#include "game/services/TranslationManager.h"
#include "play/Playthrough.h"

namespace tov
{
TEST_F(Playthrough, ANewcomerIsAskedWhoTheyAreAndNamesAnAnimal)
{
    // No code opens it here: a player without a name meets it when the island is ready.
    StartOnIsland({{"name", nullptr}});
    WaitFor("CharacterSelection/Validate", 5);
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

    TextField& field = Find("CharacterSelection/Name")->Require<TextField>();
    TypeInto("CharacterSelection/Name", std::string(300, 'a'));
    EXPECT_EQ(field.Text(), std::string(16, 'a')) << "the field keeps a name short";

    // What the field would not let through is refused by the server all the same, in the player's words, and as the
    // player's slip, which is no error of the game's.
    const struct
    {
        std::string name;
        const char* refusal;
    } refused[] = {
        {"Merde", "p_perso_select_07"},
        {std::string(300, 'a'), "p_perso_select_06"},
        {"Zo\x01\x1b[2J", "p_perso_select_07"},
        {"Zo\u202Eé", "p_perso_select_07"},
    };
    for (const auto& [name, refusal] : refused)
    {
        SCOPED_TRACE(name);
        field.SetText(name);
        Tap("CharacterSelection/Validate");
        Wait(0.3);
        EXPECT_EQ(TextOf("CharacterSelection/Feedback"), Translate(refusal));
        EXPECT_TRUE(ReadPlayer("name").IsNull());
        EXPECT_TRUE(Read("Communauté/PlayersName/" + PlayerId()).IsNull());
    }
    Screenshot("player/character-selection-refused");

    TypeInto("CharacterSelection/Name", "Zoé<b>!");
    Tap("CharacterSelection/Validate");
    WaitUntilGone("CharacterSelection/Panel");
    Wait(0.3);
    EXPECT_EQ(ReadPlayer("name"), "Zoéb");
    EXPECT_EQ(Read("Communauté/PlayersName/" + PlayerId()), "Zoéb");
    EXPECT_EQ(ReadPlayer("avatarIndex"), 4);

    Restart();
    Wait(0.5);
    EXPECT_FALSE(IsShown("CharacterSelection/Validate")) << "a player with a name is not asked again";
}
} // namespace tov

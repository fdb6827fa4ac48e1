/*
 * Plays the avatar through its life on the island: idle on its tile, steered by the player, and
 * dressed in the wardrobe. The tests drive it by taps and held sticks, then compare the live model
 * with the stored avatar record and with the picture file written to the data folder. Build mode
 * removes the avatar and closing it brings one back, so the helpers look it up at each call.
 */
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/controls/Button.h"
#include "game/island/avatar/CharacterBehaviour.h"
#include "game/island/avatar/CharacterCustomization.h"
#include "game/island/avatar/CharacterManager.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/island/avatar/CharacterTileManager.h"
#include "game/island/avatar/TextureUtils.h"
#include "game/player/PlayerManager.h"
#include "main/TestLog.h"
#include "platform/Platform.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
namespace
{
class AvatarPlay : public IslandPlaythrough
{
protected:
    // Needs a spawned avatar: in build mode SpawnedCharacter is empty, so neither this nor the
    // helpers built on it may be called there.
    static Object& Avatar() { return *CharacterTileManager::Instance()->SpawnedCharacter(); }
    static CharacterBehaviour& Behaviour() { return Avatar().Require<CharacterBehaviour>(); }
    static bool IsSteered() { return CharacterMovementManager::Instance()->IsMoveModeOn(); }
    // Shape 0 follows the blink and shape 1 the sad face, as the tests below use them.
    static float FaceWeight(int shape) { return Avatar().FindBelow("Head")->Require<MeshRenderer>()._weights[shape]; }
    static bool WearsHat(int index) { return Avatar().Require<Character>()._hatObjects[index]->IsActive(); }
    static std::filesystem::path PictureFile()
    {
        return platform::Platform::Get().DataFolder() / "Robin%avatarScreenshot.png";
    }

    void TapAvatar() { TapAt(PointOn(Avatar(), Avatar().Position() + Vec3(0, 0.6f, 0))); }
    // Drags in two steps, 30 and then 200 from the start, and leaves the finger down, so the stick
    // stays held until the test calls Release. The distances hold for a direction of length 1,
    // which is why a slanted one is normalized first.
    void HoldStick(Vec2 at, Vec2 towards, int finger = 0)
    {
        PressAt(at, finger);
        MoveTo(at + towards * 30.f, finger);
        MoveTo(at + towards * 200.f, finger);
    }

    const Vec2 _walkStick{140, 260};
    const Vec2 _lookStick{330, 220};
};
} // namespace

TEST_F(AvatarPlay, TheAvatarBlinksOnItsTileAndLeavesItForBuildMode)
{
    StartOnIsland({{"level", 4}, {"avatarIndex", 1}, {"avatar/hatIndex", 2}});
    EXPECT_TRUE(WearsHat(2));
    // Two rounds, so that a single blink at the start is not enough to pass.
    for (int blink = 0; blink < 2; ++blink)
    {
        WaitUntil([] { return FaceWeight(0) > 0.8f; }, "the eyes shut", 6);
        WaitUntil([] { return FaceWeight(0) == 0; }, "the eyes open", 1);
    }
    // At level 4 the tap does not hand over control; the next test makes the same tap at level 5
    // and it does.
    TapAvatar();
    EXPECT_FALSE(IsSteered());

    // Read before build mode takes the avatar away, to check that it comes back to the same place.
    const Vec3 home = Avatar().Position();
    Tap("BottomLeft/Build");
    EXPECT_FALSE(CharacterTileManager::Instance()->SpawnedCharacter());
    EXPECT_FALSE(IsShown("Gather"));
    Tap("Close");
    Step(2);
    EXPECT_EQ(Avatar().Position(), home);
    EXPECT_TRUE(IsShown("Gather/Bubble"));
    EXPECT_TRUE(WearsHat(2));
}

TEST_F(AvatarPlay, ThePlayerWalksJumpsSailsAndLandsAgain)
{
    StartOnIsland({{"level", 5}, {"avatarIndex", 2}, {"avatar/collarIndex", 0}});
    TapAvatar();
    ASSERT_TRUE(IsSteered());
    EXPECT_FALSE(IsShown("BottomCenter/Play"));
    EXPECT_EQ(CountAnalytics("AvatarSelected"), 1);
    Wait(1);
    Screenshot("island/avatar_view");
    Tap("Message/Close");

    Tap("MoveMode/Jump");
    WaitUntil([] { return Avatar().Position().y > GroundHeight + 1; }, "it is in the air", 1);
    WaitUntil([] { return Behaviour().IsGrounded(); }, "it lands", 2);
    EXPECT_FALSE(Avatar().Require<Animator>().GetBool("Jumping"));

    // Down on the stick leads to the sea and up leads back to land, so the second hold undoes the
    // first.
    HoldStick(_walkStick, {0, -1});
    WaitUntil([] { return Behaviour().IsOnRaft(); }, "it steps into the sea");
    EXPECT_GT(TimesPlayed("AvatarJumps"), 0);
    Wait(1);
    Screenshot("island/avatar_raft");
    Release();
    // With the stick released the height must still change, as the raft bobs, yet stay within 0.25
    // of the sea level.
    const Vec3 afloat = Avatar().Position();
    Wait(0.3);
    EXPECT_NE(Avatar().Position().y, afloat.y);
    EXPECT_NEAR(Avatar().Position().y, SeaLevel, 0.25f);

    HoldStick(_walkStick, {0, 1});
    WaitUntil([] { return !Behaviour().IsOnRaft(); }, "it lands");
    Wait(0.6);
    EXPECT_FALSE(CharacterMovementManager::Instance()->RaftGo());
    EXPECT_NEAR(Avatar().Position().y, GroundHeight, 0.05f);
    Release();

    HoldStick(_lookStick, Normalized(Vec2(0.3f, 1)));
    Wait(0.8);
    // The swing is read from the camera's parent. Its pitch is compared as a signed angle from 0,
    // so that -8 is expected and not 352.
    const Vec3 swing = Camera::Main()->GetObject().Parent()->Euler();
    EXPECT_NEAR(AngleBetween(0, swing.x), -8, 0.01f);
    EXPECT_GT(swing.y, 10);
    Screenshot("island/avatar_look");
    Release();

    Tap("MoveMode/Exit");
    EXPECT_FALSE(IsSteered());
    WaitFor("BottomCenter/Play");
    EXPECT_EQ(Camera::Main()->GetObject().Name(), "IslandCamera");
}

TEST_F(AvatarPlay, TheWardrobeKeepsWhatIsAppliedAndTakesBackTheRest)
{
    StartOnIsland({{"avatarIndex", 3}});
    Tap("DashboardButton");
    Tap("Dashboard/Tabs/avatar");
    Tap("Customization/Hats/Item1");
    // Hat items are numbered one above the stored index, so Item1 stores 0. An index of -1 stands
    // for no hat, which is what Revert returns to here.
    EXPECT_EQ(ReadPlayer("avatar/hatIndex"), 0);
    EXPECT_TRUE(WearsHat(0));
    Tap("Customization/Revert");
    EXPECT_EQ(ReadPlayer("avatar/hatIndex"), -1);

    Tap("Customization/Previous");
    // Going back from -1 wraps to the last hat, index 4.
    EXPECT_EQ(ReadPlayer("avatar/hatIndex"), 4);
    const int taps = TimesPlayed("GeneralUITap");
    Tap("CollarsTab");
    EXPECT_EQ(TimesPlayed("GeneralUITap"), taps + 1) << "a tab that takes another's place taps once";
    Tap("Customization/Next");
    Tap("BeltsTab");
    Tap("Customization/Belts/Item2");
    Screenshot("island/wardrobe");
    Tap("SkinsTab");
    // Skins have no empty choice, so here Item1 stores 1, while Item2 of the belts also stores 1.
    Tap("Customization/Skins/Item1");

    const Object& model = CharacterManager::Instance()->SelectedCharacter()->GetObject();
    PressAt(PointOf(*Find("Customization/TurnLeft")));
    Wait(0.1);
    Release();
    EXPECT_GT(model.LocalEuler().y, 20);
    Screenshot("island/wardrobe_fur");
    Tap("Customization/Apply");
    EXPECT_EQ(model.Require<Animator>().StateName(), "Cheer");
    Wait(1.2);
    // Applying also turns the model back to the front, after the turn of more than 20 made above.
    EXPECT_EQ(model.LocalEuler().y, 0);
    const Value applied = Value::Map{{"hatIndex", 4}, {"collarIndex", 0}, {"beltIndex", 1}, {"skinIndex", 1}};
    EXPECT_EQ(ReadPlayer("avatar"), applied);

    const std::optional<Picture> picture = Picture::Load(PictureFile());
    ASSERT_TRUE(picture);
    // Samples the middle column at two fifths of the height, where the face's fur is expected. The
    // corner checked below must be fully transparent, so the picture holds the avatar without a
    // background.
    const Color cheek = picture->At(picture->width / 2, picture->height * 2 / 5);
    EXPECT_GT(cheek.r, cheek.b + 0.2f) << "The fur is ginger";
    EXPECT_EQ(picture->At(0, 0).a, 0);

    // The picture comes back even though the look is the same.
    std::filesystem::remove(PictureFile());
    Tap("HatsTab");
    // Moves the hat on from 4 to -1 without applying it. Closing drops that change, so the stored
    // look and the worn hat must both be back at 4.
    Tap("Customization/Next");
    Tap("Dashboard/Close");
    WaitUntil([] { return std::filesystem::exists(PictureFile()); }, "the picture is taken");
    Step(2);
    EXPECT_EQ(ReadPlayer("avatar"), applied);
    EXPECT_TRUE(WearsHat(4));
    EXPECT_FALSE(CharacterManager::Instance()->CameraRig().IsActive());

    // Quitting with it open is no error.
    Tap("DashboardButton");
    Tap("Dashboard/Tabs/avatar");
    Tap("Customization/Next");
    Quit();
}

TEST_F(AvatarPlay, IndicesWrapAndFacesChange)
{
    StartOnIsland({{"avatarIndex", 99}});
    auto& character = Avatar().Require<Character>();
    // Hats run through six states, -1 to 4, and wrap at both ends: 11 is 12 steps above -1, two
    // full rounds, and gives -1 again, while 6 gives 0.
    for (const auto& [asked, applied] : {std::pair{5, -1}, {-2, 4}, {11, -1}, {6, 0}})
        EXPECT_EQ(character.DisplayHat(asked), applied);
    // Skins run through five, 0 to 4, so -1 gives 4 and 7 gives 2.
    EXPECT_EQ(character.DisplaySkin(-1), 4);
    EXPECT_EQ(character.DisplaySkin(7), 2);

    character.ChangeEmotion(Character::Emotions::Sad);
    Wait(0.5);
    EXPECT_EQ(FaceWeight(1), 1);
    character.ChangeEmotion(Character::Emotions::Neutral);
    Wait(0.5);
    EXPECT_EQ(FaceWeight(1), 0);
    // The last hat asked for was 6, applied as 0. For this character that shows the crown, and the
    // ordinary hat 0 stays hidden.
    EXPECT_TRUE(character._crownObject->IsActive());
    EXPECT_FALSE(WearsHat(0));
}

TEST_F(AvatarPlay, APictureStaysInTheDataFolderWhateverThePlayersName)
{
    // A name stored before the server checked names: the boards refuse it, and the picture still has its place.
    test::AllowError("The name is not allowed");
    StartOnIsland({{"name", "../Ro\nbin"}});
    CharacterCustomization::Instance()->TakePicture(true);
    // The slash and the line break each become an underscore and the dots stay, so the result is
    // one file name and not a path.
    EXPECT_TRUE(std::filesystem::exists(platform::Platform::Get().DataFolder() / ".._Ro_bin%avatarScreenshot.png"));
    EXPECT_TRUE(TextureUtils::LoadFile(TextureUtils::AvatarPictureName("../Ro\nbin")));
    EXPECT_FALSE(TextureUtils::LoadFile(TextureUtils::AvatarPictureName("Nobody")));
}
} // namespace tov

/*
 * Renders the item icons into a folder and examines the pictures and files that come out. A test
 * first shapes the catalogue in the backend and then calls Render, which launches the icon scene,
 * runs until the engine quits and reports whether the sequence was complete.
 */
#include "play/Playthrough.h"

#include "engine/Engine.h"
#include "game/devtools/ScreenShotManager.h"

namespace tov
{
namespace
{
class Icons : public Playthrough
{
protected:
    static constexpr const char* Items = "Inventory/Collectables";

    // Cuts the catalogue down to these, as a picture takes a while.
    void Keep(std::initializer_list<const char*> ids)
    {
        // The kept entries are gathered first, because the write below replaces the whole
        // catalogue they are read from.
        Value::Map kept;
        for (const char* id : ids)
            kept[id] = Read(DataPath(Items))[id];
        Write(DataPath(Items), kept);
        test::AllowError("Impossible to create the collectable");
    }

    static std::string DataPath(const std::string& path) { return "Data/1_7_3/Prod/" + path; }

    bool Render()
    {
        _options.firstScene = scenes::Icons;
        _options.iconFolder = _folder.Path() / "icons";
        Launch();
        WaitUntil([] { return Engine::Get().IsQuitting(); }, "the icons are rendered");
        return World::Get().Find<ScreenShotManager>()->IsComplete();
    }

    // The share of the picture that is not clear.
    float Coverage(const std::string& id) const
    {
        const Picture picture = Picture::Load(_options.iconFolder / (id + ".PNG")).value();
        EXPECT_EQ(Int2(picture.width, picture.height), Int2(2048));
        int covered = 0;
        // Samples every 16th pixel both ways: 2048 / 16 = 128 per side, hence the divisor 128 *
        // 128.
        for (int y = 0; y < picture.height; y += 16)
            for (int x = 0; x < picture.width; x += 16)
                covered += picture.At(x, y).a > 0;
        return static_cast<float>(covered) / (128 * 128);
    }
};

TEST_F(Icons, EachItemGetsAPictureOfItsOwn)
{
    Keep({"ge_age_Un_Terrain"});
    Value unknown = Read(DataPath(Items))["ge_age_Un_Terrain"];
    unknown.Set("Distance_camera", "Enormous");
    Write(DataPath(Items) + "/without_model", unknown);
    Write(DataPath(Items) + "/up\\and_out", unknown);

    test::ExpectError("cannot name a file");
    EXPECT_TRUE(Render());
    EXPECT_GT(Coverage("ge_age_Un_Terrain"), 0.05f);
    EXPECT_EQ(Coverage("without_model"), 0);
    // The kept item and without_model each have a file, even though the latter's is clear. The ID
    // with a backslash leaves none.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(_options.iconFolder)), 2);
}

TEST_F(Icons, AFolderThatCannotBeWrittenEndsTheSequence)
{
    // A plain file takes the folder's place, so no picture can be stored below it.
    WriteFileAtomically(_folder.Path() / "icons", "in the way");
    test::ExpectError("The icons are not all rendered");
    EXPECT_FALSE(Render());
}
} // namespace
} // namespace tov

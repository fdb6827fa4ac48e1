/*
 * Bakes a short clip whose picture tells its own time, then takes a player through preparing,
 * playing, seeking, ending and failing. The callbacks append to one string, so a test sees which
 * events came, how often and in what order. The stage's steps and waits move playback on, while
 * seeking shows its picture without one. The last test puts another clip on a canvas and compares
 * screenshots.
 */
#include "bake/BakeFixture.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "platform/web/LoopbackServer.h"
#include "support/Stage.h"

#include <thread>

namespace tov
{
namespace
{
class Video : public test::BakeFixture
{
protected:
    // Four seconds in which a white bar crosses the top, 30 pixels a second, over red (or blue in French). It is silent
    // until a beep in the third second.
    Video()
    {
        Write("audio/sfx/all.sound", "sound Beep\n sine 440 for=1 release=0.01");
        Write("video/bar.storyboard.svg", R"(<svg viewBox="0 0 160 90" data-seconds="4">
            <rect width="160" height="90" fill="#f00"/>
            <g data-language="FR_FR"><rect width="160" height="90" fill="#00f"/></g>
            <rect width="20" height="40" fill="#fff" data-keys="0 x=0; 4 linear x=120"/>
            <sound name="sfx/Beep" at="2"/></svg>)");
        BakeCleanly();
        _player.Ready.Add(_stage, [this] { _events += "ready "; });
        _player.Finished.Add(_stage, [this] { _events += "finished "; });
        _player.Failed.Add(_stage, [this] { _events += "failed "; });
    }

    std::string Clip(const std::string& language = "EN_US") const
    {
        return Output() / ("video/bar_" + language + ".mp4");
    }

    // The time that the picture shows, read from where the bar begins.
    double TimeShown() const
    {
        // Row 10 crosses the bar, which is 40 high. Red and blue have no green and white is full
        // of it, so the first pixel with green of 0.5 or more is the bar's left edge: x = 45 means
        // 1.5 seconds. With no bar in sight x stops at the last column, 159, or 5.3 seconds, which
        // lies past the clip's end.
        const Picture picture = _player.Frame()->texture->Read();
        int x = 0;
        while (x + 1 < picture.width && picture.At(x, 10).g < 0.5f)
            ++x;
        return x / 30.0;
    }

    test::Stage _stage;
    // Built from the stage, so it must be declared after it: members are initialised in order of
    // declaration.
    VideoPlayer& _player = _stage.Scene().AddChild("Video").Add<VideoPlayer>();
    std::string _events;
};

TEST_F(Video, PlaysPausesSeeksAndFinishesOnce)
{
    _player.Prepare(Clip());
    // Play before the clip is ready is remembered. IsPlaying stays false for now, but after the
    // wait the picture has moved on by a second.
    _player.Play();
    EXPECT_FALSE(_player.IsPlaying());
    _stage.Wait(1);
    EXPECT_NEAR(_player.Length(), 4, 0.01);
    EXPECT_NEAR(TimeShown(), 1, 0.05);

    _player.Pause();
    _stage.Wait(1);
    EXPECT_NEAR(TimeShown(), 1, 0.05);
    // The times go back and forth, and each must show at once while paused. The last, 0, is also
    // where the next Play starts, so 3.9 seconds later the end is still just ahead.
    for (const double time : {3.5, 0.4, 1.7, 0.0})
    {
        _player.Seek(time);
        EXPECT_NEAR(TimeShown(), time, 0.05);
    }

    _player.Play();
    _stage.Wait(3.9);
    EXPECT_EQ(_events, "ready ");
    // Runs well past the end, where a repeated finish would add a second word.
    _stage.Wait(2);
    EXPECT_EQ(_events, "ready finished ");
    EXPECT_NEAR(TimeShown(), 4, 0.1);
    // Play after the end starts over from the beginning, and the first picture is there without a
    // step.
    _player.Play();
    EXPECT_NEAR(TimeShown(), 0, 0.05);
}

TEST_F(Video, TheLastClipPreparedIsShownAtTheQualityAsked)
{
    _player._quality = 45;
    _player.Prepare(Clip("EN_US"));
    // Replaces the first clip before it is ready, so a single "ready" is heard and the blue below
    // proves which clip it was.
    _player.Prepare(Clip("FR_FR"));
    _stage.Step(2);
    EXPECT_EQ(_events, "ready ");
    const Picture picture = _player.Frame()->texture->Read();
    // The quality is the picture's height: 45 is half of 90, so the width halves from 160 to 80.
    // The bar now ends at row 20, which leaves the background alone at row 40.
    EXPECT_EQ(Int2(picture.width, picture.height), Int2(80, 45));
    EXPECT_GT(picture.At(40, 40).b, 0.9f);
    EXPECT_LT(picture.At(40, 40).r, 0.1f);
}

TEST_F(Video, ItsSoundFollowsThePosition)
{
    auto peak = [] { return std::ranges::max(Audio::Get().Listen(0.3)); };
    Audio::Get().SetOutput(AudioOutput::Loopback);
    _player.Prepare(Clip());
    _player.Play();
    _stage.Step();
    EXPECT_LT(peak(), 0.001);
    // The beep lasts from second 2 to second 3, so the 0.3 seconds heard from 2.2 lie within it.
    _player.Seek(2.2);
    EXPECT_GT(peak(), 0.05);
    _player.Pause();
    // This stretch is thrown away, as it may still hold sound from before the pause. The next one
    // must be silent.
    peak();
    EXPECT_LT(peak(), 0.001);
}

TEST_F(Video, ComesFromAnAddressOrFailsCleanly)
{
    const std::string bytes = ReadFile(Clip()).value();
    platform::LoopbackServer server([&](const auto& request) {
        // Both replies carry the whole clip, so "/other" fails by its status alone.
        return platform::LoopbackServer::Reply{request.path == "/clip" ? 200 : 404, bytes};
    });
    Write("cut.mp4", bytes.substr(0, bytes.size() / 2));
    // A playlist must be refused even though the clip that it names exists and plays.
    Write("list.mp4", "ffconcat version 1.0\nfile " + Clip());
    const std::pair<std::string, std::string> cases[] = {
        {server.Address() + "/clip", "ready "}, {server.Address() + "/other", "failed "},
        {Content() / "cut.mp4", "failed "},     {Content() / "list.mp4", "failed "},
        {"video/nothing", "failed "},           {"", "failed "}};
    for (const auto& [source, outcome] : cases)
    {
        _events.clear();
        _player.Prepare(source);
        while (_events.empty())
        {
            // The server answers only when polled, and the player reports through the stage, so
            // both must advance in the same loop until an event arrives.
            server.Poll();
            _stage.Step();
            std::this_thread::yield();
        }
        EXPECT_EQ(_events, outcome) << source;
        EXPECT_EQ(_player.IsReady(), outcome == "ready ");
    }

    // The server is no longer polled, so this one never answers.
    _events.clear();
    _player.Prepare(server.Address() + "/clip");
    // Destroys the player while its request is still open. No callback may come from it
    // afterwards.
    _player.GetObject().DestroyNow();
    _stage.Step(2);
    EXPECT_EQ(_events, "");
}

TEST(HouseAdvertisement, FillsTheScreenAndMoves)
{
    test::Stage stage;
    Object& canvas = stage.Scene().AddChild("Canvas");
    canvas.Add<Canvas>();
    Object& screen = canvas.AddChild("Video");
    Image& image = screen.Add<Image>();
    screen.Get<Rect>()->Stretch();
    VideoPlayer& player = screen.Add<VideoPlayer>();
    player.Ready.Add(image, [&] { image.SetSprite(player.Frame()); });
    player.Prepare("video/house_ad");
    player.Play();

    // The two pictures are taken 1.9 and 6.4 seconds in. The same pixel turns from mostly blue to
    // mostly red, which a clip stuck on one frame could not do.
    stage.Wait(1.9);
    const Picture seed = stage.Screenshot("engine/house_ad_seed");
    stage.Wait(4.5);
    const Picture tree = stage.Screenshot("engine/house_ad_tree");
    EXPECT_GT(seed.At(110, 160).b, seed.At(110, 160).r) << "sky";
    EXPECT_GT(tree.At(110, 160).r, tree.At(110, 160).b) << "the title's ribbon";
}
} // namespace
} // namespace tov

/*
 * Checks how taps, drags, scrolls and pinches on the screen reach the world, through a camera that
 * looks down at the ground. Interface under the pointer comes first, then the nearest solid
 * collider. The pan and zoom tests find the ground point under a pixel by casting a ray, and
 * compare it with where the finger took hold.
 */
#include "engine/animation/Tweens.h"
#include "engine/input/PanZoomCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Pressable.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{

using testing::ElementsAre;

// A camera that looks down on the origin, with a bar of interface along the bottom of the screen.
class WorldPointer : public testing::Test, public test::Stage
{
protected:
    static constexpr Vec2 Middle{270, 480};
    // Screen y counts upwards from the bottom edge, so 50 falls on the bar.
    static constexpr Vec2 OnBar{270, 50};

    WorldPointer()
    {
        Object& canvas = Scene().AddChild("Canvas");
        canvas.Add<Canvas>().SetOverlay();
        canvas.AddChild("Bar").Add<Image>().GetRect().Dock(Edge::Bottom, 200);
        Step();
    }

    // The pixel must look at the ground, since the result of the cast is used without a check. At
    // Middle the answer is the origin, as the camera is 20 up, 20 back and tilted by 45 degrees.
    Vec3 GroundAt(Vec2 pixel) const
    {
        const Ray ray = _camera.ScreenRay(pixel);
        return ray.At(*Plane{}.Cast(ray));
    }

    // Declared before _camera, which is added to it during construction.
    Object& _rig = Scene().AddChild("Camera").SetPosition({0, 20, -20}).SetEuler({45, 0, 0});
    Camera& _camera = _rig.Add<Camera>();
};

TEST_F(WorldPointer, TheNearestModelTakesPressesUnlessSomethingIsInTheWay)
{
    std::vector<std::string> notes;
    Object& ground = Scene().AddChild("Ground");
    ground.AddChild("Shape").Add<BoxCollider>(Vec3(200, 0.1f, 200));
    auto& pressable = ground.Add<Pressable>();
    int dragFrames = 0;
    pressable.Pressed.Add(*this, [&] { notes.push_back("pressed"); });
    pressable.Clicked.Add(*this, [&] { notes.push_back("clicked"); });
    pressable.Released.Add(*this, [&] { notes.push_back("released"); });
    pressable.Dragged.Add(*this, [&] { ++dragFrames; });
    // Has no Pressable of its own, yet while solid it stops the tap from reaching the ground. As a
    // trigger it lets the tap through.
    auto& crate = Scene().AddChild("Crate").Add<BoxCollider>(Vec3(2));

    TapAt(Middle);
    TapAt(OnBar);
    EXPECT_THAT(notes, ElementsAre());
    crate._isTrigger = true;
    TapAt(Middle);
    EXPECT_THAT(std::exchange(notes, {}), ElementsAre("pressed", "clicked", "released"));
    // Moving 100 pixels turns the press into a drag, so no click comes between press and release.
    Drag(Middle, Middle + Vec2(100, 0));
    EXPECT_THAT(std::exchange(notes, {}), ElementsAre("pressed", "released"));
    EXPECT_GT(dragFrames, 5);

    // Listeners run in the order they were added, so "clicked" is noted before the ground goes.
    // The release then has nobody left to tell.
    pressable.Clicked.Add(*this, [&] { ground.DestroyNow(); });
    TapAt(Middle);
    EXPECT_THAT(notes, ElementsAre("pressed", "clicked"));
}

TEST_F(WorldPointer, TheGroundStaysUnderTheFingersWhilePanningAndZooming)
{
    _rig.Add<PanZoomCamera>();
    Drag(OnBar, Middle);
    Scroll(OnBar, 3);
    Wait(1);
    // Both gestures began on the bar, so the camera must not have moved at all.
    EXPECT_EQ(_rig.Position(), Vec3(0, 20, -20));

    const Vec2 to(400, 600);
    // Takes hold of the origin, which must then lie under the finger's new pixel, also after the
    // release.
    PressAt(Middle);
    MoveTo(to);
    Wait(1);
    Release();
    Wait(1);
    EXPECT_LT(glm::length(GroundAt(to)), 0.02f);

    // Far more scrolling than needed, so the height stops at its lower limit of 8.
    Scroll(to, 100);
    Wait(1);
    EXPECT_NEAR(_rig.Position().y, 8, 0.01f);
    EXPECT_LT(glm::length(GroundAt(to)), 0.02f);

    PressAt({70, 480}, 0);
    PressAt({470, 480}, 1);
    // The fingers close from 400 pixels apart to 200, which doubles the height from 8 to 16.
    MoveTo({270, 480}, 1);
    Wait(1);
    EXPECT_NEAR(_rig.Position().y, 16, 0.01f);
}

TEST_F(WorldPointer, LimitsHoldGesturesButNotTweens)
{
    auto& controller = _rig.Add<PanZoomCamera>();
    controller._rightLimit = 3;
    int gestures = 0;
    controller.Gestured.Add(*this, [&] { ++gestures; });
    // Dragging left pushes the camera right, until the limit stops it.
    Drag({500, 480}, {40, 480}, 0.2);
    Wait(1);
    EXPECT_NEAR(_rig.Position().x, 3, 0.01f);
    EXPECT_GT(std::exchange(gestures, 0), 0);

    tween::Move(_rig, {30, 20, -20}, 0.5f);
    Wait(2);
    TapAt(Middle);
    EXPECT_EQ(gestures, 0);
    // The tween left the camera beyond the limit. A drag must neither carry it further nor snap it
    // back to 3.
    Drag({500, 480}, {40, 480});
    Wait(1);
    EXPECT_NEAR(_rig.Position().x, 30, 0.01f);

    controller.SetEnabled(false);
    // Pressed while the controller is off, so the later move is not its gesture. It goes right,
    // which would shift the camera left, a way the right limit does not block.
    PressAt(Middle);
    controller.SetEnabled(true);
    MoveTo({500, 480});
    Wait(1);
    EXPECT_NEAR(_rig.Position().x, 30, 0.01f);
}

} // namespace
} // namespace tov

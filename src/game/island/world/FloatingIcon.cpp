#include "game/island/world/FloatingIcon.h"

#include "engine/animation/Animator.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/WorldText.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"

namespace tov
{
namespace
{
// Where the shown pictures and texts of the icons fall on the screen, in pixels.
std::optional<Box2> ScreenBoxOf(const Object& face, const Camera& camera)
{
    std::optional<Box2> covered;
    const auto cover = [&](const Object& object, Box2 local) {
        for (const Vec2 corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)})
        {
            const Vec3 point = camera.WorldToScreen(object.ToWorld(Vec3(corner, 0)));
            if (point.z <= 0)
                continue;
            const Box2 dot{Vec2(point), Vec2(point)};
            covered = covered ? covered->Union(dot) : dot;
        }
    };
    for (const SpriteRenderer* sprite : face.GetAllInChildren<SpriteRenderer>())
        cover(sprite->GetObject(), sprite->LocalArea());
    for (const WorldText* text : face.GetAllInChildren<WorldText>())
        if (!text->Text().empty())
        {
            // About as wide as its letters, which is near enough and takes no typesetting each frame.
            const float height = text->Format().size / text->_pixelsPerUnit;
            cover(text->GetObject(), Box2::Around(Vec2(0), {0.55f * height * text->Text().size(), height}));
        }
    return covered;
}

// Where the icons placed so far in this frame stand on the screen: the later ones move out from under them too.
std::vector<Box2>& PlacedIcons()
{
    static std::vector<Box2> placed;
    static std::int64_t placedAt = -1;
    if (placedAt != Time::Frame())
    {
        placedAt = Time::Frame();
        placed.clear();
    }
    return placed;
}
} // namespace

Object& FloatingIcon::AddTo(Object& item)
{
    Object* marked = item.Find("Icon");
    Object& place = marked ? *marked : item.AddChild("Icon").SetLocalPosition({0, 2, 0});
    Object& face = place.AddChild("Face");
    face.Add<LookAtCamera>();
    place.Add<FloatingIcon>()._face = face;
    return face.AddChild("Icons").SetLocalEuler({0, 180, 0});
}

SpriteRenderer& FloatingIcon::AddSprite(Object& parent, std::string name, std::string_view sprite, float side,
                                        int order)
{
    auto& renderer = parent.AddChild(std::move(name)).Add<SpriteRenderer>();
    renderer._sprite = kit::SpriteNamed(sprite);
    renderer._size = Vec2(side);
    renderer._order = order;
    return renderer;
}

Object& FloatingIcon::AddBubble(Object& parent, std::string_view icon)
{
    Object& bubble = parent.AddChild("Bubble");
    AddSprite(bubble, "Back", "world/bubble", 1.7f, 0);
    AddSprite(bubble, "Picture", icon, 0.88f, 1);
    bubble.Add<Animator>().Add("Bounce", Clip::Looping(1.3f).Bob("", {0, 0.09f, 0}).Sway("Picture", {0, 0, 6}));
    return bubble;
}

void FloatingIcon::OnLateUpdate()
{
    const bool shown = !BuildMode_Manager::Exists() || !BuildMode_Manager::Instance()->BuildMode();
    _face->SetActive(shown);
    if (shown)
        StandClear();
    else
        _shift = Vec2(0);
}

void FloatingIcon::StandClear()
{
    // A moved bubble would sink into what stands in front of it, so it comes this share of the way to the camera, at
    // the same size on the screen.
    constexpr float Nearer = 0.5f;

    if (_face->LocalPosition() != Vec3(0))
        _face->SetLocalPosition(Vec3(0)).SetScale(Vec3(1));
    const Camera* camera = Camera::Main();
    const auto box = camera ? ScreenBoxOf(*_face, *camera) : std::nullopt;
    if (!box)
    {
        _shift = Vec2(0);
        return;
    }
    std::vector<Box2>& placed = PlacedIcons();
    std::vector<Box2> covers = KeepClear::ScreenBoxes();
    covers.insert(covers.end(), placed.begin(), placed.end());
    const Box2 screen = Screen::Area();
    Vec2 shift = KeepClear::WayOut(*box, covers, screen);
    // Out of its place, it goes on from where it stood, while that is on the screen: beside another bubble that bobs,
    // the shortest way out would change sides as they bob, and it would hop to and fro.
    const Box2 before{box->min + _shift, box->max + _shift};
    if (shift != Vec2(0) && _shift != Vec2(0) && screen.Contains(before.Center()))
        shift = _shift + KeepClear::WayOut(before, covers, screen);
    _shift = shift;
    placed.push_back({box->min + shift, box->max + shift});
    const Vec3 place = camera->WorldToScreen(_face->Position());
    if (shift == Vec2(0) || place.z <= 0)
        return;
    _face->SetPosition(camera->ScreenToWorld(Vec3(Vec2(place) + shift, place.z * Nearer)));
    if (!camera->_orthographic)
        _face->SetScale(Vec3(Nearer));
}
} // namespace tov

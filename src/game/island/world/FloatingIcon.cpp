#include "game/island/world/FloatingIcon.h"

#include "engine/animation/Animator.h"
#include "game/app/widgets/MotionWidgets.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/kit/Kit.h"

namespace tov
{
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
    _face->SetActive(!BuildMode_Manager::Exists() || !BuildMode_Manager::Instance()->BuildMode());
}
} // namespace tov

#include "engine/render/VisibilityWatcher.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace tov
{

void VisibilityWatcher::OnLateUpdate()
{
    SetVisible(IsInSomeView());
}

void VisibilityWatcher::OnDisable()
{
    SetVisible(false);
}

bool VisibilityWatcher::IsInSomeView() const
{
    Object& object = GetObject();
    Bounds bounds{object.Position(), object.Position()};
    if (auto mesh = object.Get<MeshRenderer>())
        bounds = mesh->WorldBounds();
    else if (auto sprite = object.Get<SpriteRenderer>())
        bounds = sprite->WorldBounds();
    return std::ranges::any_of(Camera::AllEnabled(), [&](const Camera* camera) {
        return camera->SeesLayer(object.Layer()) && camera->Sees(bounds);
    });
}

void VisibilityWatcher::SetVisible(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    (visible ? BecameVisible : BecameInvisible).Raise();
}

} // namespace tov

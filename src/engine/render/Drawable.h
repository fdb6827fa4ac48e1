#pragma once

#include "core/Math.h"
#include "engine/render/Listed.h"

namespace tov
{

class Camera;
class QuadBatch;

// What a drawable is given. The batch is in world space, tests depth, and has no transform or clip.
struct DrawContext
{
    const Camera& camera;
    QuadBatch& batch;
    // The camera's axes, for shapes that face it.
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

// Something see-through that cameras draw after the solid meshes: by rising order, then from far to near.
// A subclass that overrides OnEnable or OnDisable calls these too.
class Drawable : public Listed<Drawable>
{
public:
    int _order = 0;

    // Called for each camera that sees the object's layer. No game logic belongs here: most frames of a test are not
    // drawn.
    virtual void Draw(DrawContext& context) = 0;
    virtual bool IsSeenBy(const Camera& camera) const;
    // The point whose distance from the camera decides between equal orders.
    virtual Vec3 SortPoint() const;
};

} // namespace tov

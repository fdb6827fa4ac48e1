#pragma once

#include "engine/render/SpriteRenderer.h"

namespace tov
{
// A soft light round a lamp, as bright as the hour makes the lamps.
class LampHalo : public Component
{
public:
    // Lights the part "Halo" of every item that has one.
    static void Register();

private:
    void OnUpdate() override;

    Ref<SpriteRenderer> _glow;
};
} // namespace tov

#pragma once

#include "engine/scene/Template.h"
#include "game/services/Singleton.h"

namespace tov
{
// Makes the shared world effects. The first one created stays the instance.
class VFXManager : public Current<VFXManager>
{
public:
    void InstantiateVFXCircleSpin(const Object& place);

    Template CircleSpinFXTemplate;

private:
    void OnCreate() override;
};

void AddWorldEffects(Object& scene);

// Lets an event ask for a world effect.
class PlayVFX : public Component
{
public:
    void PlayCircleSpinVFX(const Object& place);
};
} // namespace tov

/*
 * Spawns a short-lived ring of comets wherever it is asked for. The recipe is stored as a function
 * and runs only on a request; requests made while no manager exists are dropped.
 */
#include "game/app/widgets/VFXManager.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "game/kit/MotionWidgets.h"
#include "game/kit/Theme.h"

namespace tov
{
void VFXManager::OnCreate()
{
    if (Instance())
        log::Info("There is already a VFXManager's instance");
    else
        BecomeInstance();
}

void VFXManager::InstantiateVFXCircleSpin(const Object& place)
{
    const BuildScope scope;
    Instantiate(CircleSpinFXTemplate, nullptr, "CircleSpin").SetPosition(place.Position());
}

void AddWorldEffects(Object& scene)
{
    scene.AddChild("VFXManager").Add<VFXManager>().CircleSpinFXTemplate = [](Object& ring) {
        constexpr int Comets = 3;
        ring.Add<Rotate_Object>(Rotate_Object::Axes::Y, 540);
        // The ring removes itself, so nobody has to keep hold of it.
        ring.Add<DestroyDelayed>(1.6f);
        for (int comet = 0; comet < Comets; ++comet)
        {
            ParticleSettings wake = particles::Wake({palette::Gold, palette::White});
            wake.looping = false;
            // Spreads the comets evenly around the ring and stacks them upwards: they stand at 0,
            // 120 and 240 degrees, at heights 0.4, 0.7 and 1.0, each 1.2 from the axis.
            const Vec3 place = FromEuler({0, 360.f * comet / Comets, 0}) * Vec3(0, 0.4f + 0.3f * comet, 1.2f);
            particles::Add(ring, "Comet", wake).GetObject().SetLocalPosition(place);
        }
    };
}

void PlayVFX::PlayCircleSpinVFX(const Object& place)
{
    if (const Ref<VFXManager> effects = VFXManager::Instance())
        effects->InstantiateVFXCircleSpin(place);
}
} // namespace tov

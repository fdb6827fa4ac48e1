/*
 * Builds a padlock from pictures and clips, and plays its opening. Unlock merely sets the trigger;
 * the "Open" clip then calls OnAnimEventBurst partway through, which fires the particles, the
 * sound and OnUnlock.
 */
#include "game/player/effects/PadlockAnimated.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
void PadlockAnimated::Unlock()
{
    _padlockAnimator->SetTrigger("Open");
}

void PadlockAnimated::OnAnimEventBurst()
{
    _burstPS->Play();
    PlaySound("PadlockOpen");
    OnUnlock.Raise();
}

kit::Node<PadlockAnimated> AddPadlock(const kit::Box& parent, float size)
{
    const kit::Box box = parent.Area("Padlock").Size(size, size);
    // The clips shrink this inner area to nothing. The burst hangs on the outer box, so it keeps
    // its size.
    const kit::Box lock = box.Area("Lock");
    lock.Picture("Shackle", "rewards/padlock_shackle");
    lock.Picture("Body", "rewards/padlock_body");

    auto& padlock = box.Add<PadlockAnimated>();
    padlock._burstPS = particles::Add(box.Root(), "Burst", particles::StarBurst({palette::Gold, palette::White}, 22));
    // The lock rattles until 0.38 s, the shackle springs up by 0.5 s, where the burst comes, and
    // the lock is gone at 0.9 s. Listeners of OnUnlock therefore run 0.4 s before the end. Tracks
    // find their parts by name, so the names above must match.
    const Clip open =
        Clip::Once(0.9f)
            .Turn("Lock", {{0, {}}, {0.08f, {0, 0, 14}}, {0.18f, {0, 0, -14}}, {0.28f, {0, 0, 10}}, {0.38f, {}}})
            .Move("Shackle", {{0.36f, {}}, {0.5f, {0, size * 0.16f, 0}, Ease::OutBack}})
            .Scale("Lock", {{0.36f, 1}, {0.55f, 1.3f, Ease::OutQuad}, {0.9f, 0, Ease::InBack}})
            .Call(0.5f, padlock, &PadlockAnimated::OnAnimEventBurst);
    padlock._padlockAnimator =
        box.Add<Animator>().Add("Closed", Clip::Looping(1.6f).Sway("Lock", {0, 0, 5})).Add("Open", open);
    return {padlock, box.Root(), box.Root()};
}
} // namespace tov

/*
 * Turns presses on island objects into tutorial events, and removes or hides tutorial props as the
 * game's state changes. The components work apart from each other, driven by the press, by
 * broadcasts and by the tutorial backend's readiness.
 */
#include "game/tutorial/scene/TutorialSceneComponents.h"

#include "engine/physics/Pressable.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/world/Button3D.h"
#include "game/services/App_Broadcast.h"
#include "game/services/ClickSound.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void Tutorial_CTA::OnCreate()
{
    GetObject().GetOrAdd<Pressable>().Clicked.Add(*this, &Tutorial_CTA::HandleClick);
}

void Tutorial_CTA::HandleClick()
{
    if (!IsLive() || !BuildMode_Manager::Exists() || !IsIslandClickable())
        return;
    if (auto* sound = GetObject().Get<ButtonClickSound>())
        sound->Sound();
    OnClick.Raise();
}

void Tutorial_Placement::OnEnable()
{
    ListenWhileEnabled(App_Broadcast::OnTutoGoodPlacement, [this] { GetObject().Destroy(); });
}

void TutorialSeedPack::OnStart()
{
    Start(PutAwayOnceStolen());
}

// The manager is fetched again after the wait, which also ends when there is none; the pack then
// stays. A tracker for "thief" puts away the whole object, not just its bag.
Routine TutorialSeedPack::PutAwayOnceStolen()
{
    co_await Until([] {
        const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
        return !manager || manager->Backend()->InitDone();
    });
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    if (manager && manager->Data->GetResolutionFlowTracker("thief"))
        GetObject().SetActive(false);
}

void TutorialSeedPack::OnEnable()
{
    ListenWhileEnabled(App_Broadcast::OnBuildModeOpened, [this] { ShowBag(false); });
    ListenWhileEnabled(App_Broadcast::OnBuildModeClosed, [this] { ShowBag(true); });
    ShowBag(!BuildMode_Manager::Exists() || !BuildMode_Manager::Instance()->BuildMode());
}

// Only the child is switched, so the pack itself stays active and still hears build mode close.
void TutorialSeedPack::ShowBag(bool shown)
{
    if (Object* bag = GetObject().Find("Bag"))
        bag->SetActive(shown);
}
} // namespace tov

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
    App_Broadcast::OnTutoGoodPlacement.Add(*this, [this] { GetObject().Destroy(); });
}

void Tutorial_Placement::OnDisable()
{
    App_Broadcast::OnTutoGoodPlacement.Remove(*this);
}

void TutorialSeedPack::OnStart()
{
    Start(PutAwayOnceStolen());
}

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
    App_Broadcast::OnBuildModeOpened.Add(*this, [this] { ShowBag(false); });
    App_Broadcast::OnBuildModeClosed.Add(*this, [this] { ShowBag(true); });
    ShowBag(!BuildMode_Manager::Exists() || !BuildMode_Manager::Instance()->BuildMode());
}

void TutorialSeedPack::OnDisable()
{
    App_Broadcast::OnBuildModeOpened.Remove(*this);
    App_Broadcast::OnBuildModeClosed.Remove(*this);
}

void TutorialSeedPack::ShowBag(bool shown)
{
    if (Object* bag = GetObject().Find("Bag"))
        bag->SetActive(shown);
}
} // namespace tov

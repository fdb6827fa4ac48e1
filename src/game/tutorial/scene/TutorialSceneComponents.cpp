#include "game/tutorial/scene/TutorialSceneComponents.h"

#include "engine/physics/Pressable.h"
#include "game/app/events/App_Broadcast.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/world/Button3D.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void Tutorial_CTA::OnCreate()
{
    GetObject().GetOrAdd<Pressable>().Clicked.Add(*this, &Tutorial_CTA::HandleClick);
}

void Tutorial_CTA::HandleClick()
{
    if (IsLive() && BuildMode_Manager::Exists() && IsIslandClickable())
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
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    if (manager && manager->Data->GetResolutionFlowTracker("thief"))
        GetObject().SetActive(false);
}
} // namespace tov

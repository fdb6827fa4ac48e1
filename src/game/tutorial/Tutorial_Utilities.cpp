/*
 * Passes calls from the rest of the game to the current Tutorial_Manager and its trackers; without
 * a manager the flow calls do nothing. At an island start the stored flags are loaded before the
 * trackers run, because they read those flags to choose what to hide and whether to start.
 * LookAtFox works apart from the manager, through the build mode's camera.
 */
#include "game/tutorial/Tutorial_Utilities.h"

#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
Task<> Tutorial_Utilities::InitiliazePostStart()
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    if (!manager)
        co_return;
    co_await manager->Backend()->GetPlayerTutorialData();
    // Tested again because the manager may have gone while the data was loading.
    if (!Tutorial_Manager::Instance())
        co_return;
    for (const Ref<Tutorial_Tracker>& tracker : manager->Data->AllTutorialTrackers())
        if (tracker)
            tracker->PreInitialize();
}

void Tutorial_Utilities::EnableFlowTracker(const std::string& trackerId, bool isAccess)
{
    if (const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance())
        manager->Backend()->EnableFlowTracker(trackerId, isAccess);
}

void Tutorial_Utilities::HandleResolution(const std::string& resolution)
{
    if (const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance())
        for (const Ref<Tutorial_Tracker>& tracker : manager->Data->AllTutorialTrackers())
            if (tracker)
                tracker->HandleResolutionEvent(resolution);
}

void Tutorial_Utilities::LookAtFox(const Object& fox)
{
    if (!BuildMode_Manager::Exists())
        return;
    const Object* view = fox.Find(FoxViewName);
    BuildMode_Manager::Instance()->CameraMover()->CenterOn(view ? *view : fox, 1);
}
} // namespace tov

/*
 * Puts a placed center on the island and keeps its picture in step with the model. On creation the
 * controller finds its center by type, marks it deployed, dresses the building for its level and
 * builds the scenes of volunteers and tasks, and last of all subscribes to build mode, the icon's
 * tap and the center's task changes. After that, events drive it: a started task gets a zone, an
 * unlocked volunteer gets a model, and a change of tasks picks the icon anew. Zones and volunteers
 * come from templates found by a path of type and id, and IndexSlot chooses the transform they
 * stand on.
 */
#include "game/volunteers/centers/VolunteersCenterController.h"

#include "engine/scene/Template.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/world/Button3D.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "game/volunteers/centers/VolunteerCenterIcon3D.h"
#include "game/volunteers/centers/VolunteerSceneParts.h"
#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"

namespace tov
{
void VolunteerCenterSkinController::Initialize(VolunteersCenterData& center)
{
    // The current level is applied by hand because the event reports later gains alone.
    _volunteersCenterData = center;
    MorphSkinToLevel(center.Level());
    center.OnCenterLevelUp.Add(*this, &VolunteerCenterSkinController::LevelUp);
}

// At level 3 with five entries, the ModulableAsset objects of entries 0 to 2 are on and those of 3
// and 4 off, while LevelAsset objects show for entry 2 alone. A level past the last entry leaves
// the modulable objects on and hides the others.
void VolunteerCenterSkinController::MorphSkinToLevel(int level)
{
    for (std::size_t index = 0; index < _assetByLevelScrutcArray.size(); ++index)
    {
        const int entryLevel = static_cast<int>(index) + 1;
        for (const Ref<Object>& asset : _assetByLevelScrutcArray[index].LevelAsset)
            if (asset)
                asset->SetActive(level == entryLevel);
        for (const Ref<Object>& asset : _assetByLevelScrutcArray[index].ModulableAsset)
            if (asset)
                asset->SetActive(level >= entryLevel);
    }
}

void VolunteersCenterController::OnCreate()
{
    // Once removal has begun, the center must not be deployed or listened to again.
    if (_isDestroying)
        return;
    const auto manager = LumoVolunteersManager::Exists() ? LumoVolunteersManager::Instance() : nullptr;
    VolunteersCenterData* center =
        manager && manager->CenterCreator() ? manager->CenterCreator()->Find(_type) : nullptr;
    // A manager that has not started yet is an expected state and earns a warning; a missing
    // manager, or a started one without this type, falls through to the error below.
    if (!center && manager && !manager->IsStarted())
        return log::Warning("{} stays still while the volunteers are closed", GetObject().Path());
    if (!center)
        return log::Error("{} shows a volunteer center that does not exist", GetObject().Path());
    _volunteersCenterData = center;
    // This marks the building as standing, which stops CheckRemainCount from giving the player
    // another one to place.
    center->Deploy();
    _volunteerCenterSkinController->Initialize(*center);

    for (const Ref<VolunteerCharacterData>& volunteer : center->VolunteersInCenter())
    {
        if (!volunteer)
            continue;
        if (volunteer->IsUnlocked())
            CreateVolunteer(*volunteer);
        else
        {
            // The flag records that a listener waits on OnUnlock; CreateVolunteer takes the
            // listener off and clears the flag, so the model is made once.
            volunteer->IsCreateModelSubscribedToOnUnlock = true;
            volunteer->OnUnlock.Add(*this, [this, volunteer] { CreateVolunteer(*volunteer); });
        }
    }
    for (const TaskRef& task : center->VolunteersTasksList())
    {
        task->OnStartTaskAsync.Add(*this, &VolunteersCenterController::CreateZone);
        // The listener covers tasks that start later. One already at work or done gets its zone
        // here, so an island loaded in the middle of a task still shows it.
        if (task->IsRunning() || task->IsCompleted())
            CreateZone(task);
    }
    // The build mode events tell of changes alone, so the mode at creation is read here.
    if (BuildMode_Manager::Exists() && BuildMode_Manager::Instance()->BuildMode())
        DesactiveIcon();
    else
        ShowIconRefreshed();
    Subscribe();
}

void VolunteersCenterController::Subscribe()
{
    BuildMode_Manager::OnBuildModeOn.Add(*this, &VolunteersCenterController::DesactiveIcon);
    BuildMode_Manager::OnBuildModeOff.Add(*this, &VolunteersCenterController::ShowIconRefreshed);
    _volunteerCenterIcon3D->Button3D()->OnClick.Add(*this, &VolunteersCenterController::OpenPanel);
    _volunteersCenterData->OnTasksChange.Add(*this, &VolunteersCenterController::UpdateVolunteer3DIcon);
}

// The center is null when OnCreate returned early, and then there are no flags to clear.
void VolunteersCenterController::OnDestroy()
{
    // Its listeners lapse with it; a new controller may listen to these volunteers again.
    if (VolunteersCenterData* center = _volunteersCenterData.Get())
        for (const Ref<VolunteerCharacterData>& volunteer : center->VolunteersInCenter())
            if (volunteer)
                volunteer->IsCreateModelSubscribedToOnUnlock = false;
}

void VolunteersCenterController::OpenPanel()
{
    if (const auto display = VolunteersCenterDisplayManager::Instance(); display && display->_volunteerCenterPanel)
        display->_volunteerCenterPanel->OpenPanel(_type);
}

Task<> VolunteersCenterController::RemoveVolunteerCenterController()
{
    // Set before the wait, so that task changes raised while the center is being removed no longer
    // touch the icon.
    _isDestroying = true;
    if (VolunteersCenterData* center = _volunteersCenterData.Get())
        co_await center->Remove();
}

void VolunteersCenterController::ShowIconRefreshed()
{
    ActiveIcon();
    UpdateVolunteer3DIcon();
}

void VolunteersCenterController::ActiveIcon()
{
    _iconObject->SetActive(true);
}

void VolunteersCenterController::DesactiveIcon()
{
    _iconObject->SetActive(false);
}

// A finished task outranks a running one, and a running one outranks the plain center icon.
// Nothing here waits; the Task return type fits OnTasksChange, which is an asynchronous event.
Task<> VolunteersCenterController::UpdateVolunteer3DIcon()
{
    VolunteersCenterData* center = _volunteersCenterData.Get();
    if (_isDestroying || !center)
        return Task<>::Done();
    VolunteerCenterIcon3D& icon = *_volunteerCenterIcon3D;
    VolunteersTaskData* running = center->RunningTask();
    if (center->IsTaskCompleted())
    {
        icon.ShowRewardIcon();
        // With one task done and another at work, the gift shows while the dial is still computed
        // from the running task's timer.
        if (center->IsRunningTask() && running)
            icon.ComputeTimerBackground(running->GetTimer());
    }
    else if (center->IsRunningTask() && running)
        icon.ShowTimerIcon(running->GetTimer());
    else
        icon.ShowCenterIcon();
    return Task<>::Done();
}

Task<> VolunteersCenterController::CreateZone(Ref<VolunteersTaskData> task)
{
    const int slot = task->IndexSlot;
    // For the task abe_task_001 the path ends in zone_abe_task_001, the name under which
    // RegisterScenes registers that zone.
    const std::string path = fmt::format("{}/{}/{}/zone_{}", PATH_LUMO_VOLUNTEER_FOLDER, PATH_TASKS_ZONE,
                                         EnumName(task->Type()), task->ID());
    const Template build = Templates::Get().Find(path);
    // The range is tested before the array is indexed, so a slot of -1 or 3 fails here instead of
    // reading outside the three transforms.
    if (!build || slot < 0 || slot >= SlotCount || !_volunteerTaskZoneSlotTransform[slot])
        return Task<>::Failed(
            std::runtime_error(fmt::format("the task {} has no zone to show in slot {}", task->ID(), slot)));
    Object& zone = Instantiate(build, *_volunteerTaskZoneSlotTransform[slot]);
    zone.Require<VolunteersTaskZoneController>().Initialize(*task);
    return Task<>::Done();
}

void VolunteersCenterController::CreateVolunteer(VolunteerCharacterData& volunteer)
{
    // Done before the template is looked up, so the listener goes even when no model can be built.
    if (volunteer.IsCreateModelSubscribedToOnUnlock)
    {
        volunteer.OnUnlock.Remove(*this);
        volunteer.IsCreateModelSubscribedToOnUnlock = false;
    }
    const std::string path = fmt::format("{}/{}/{}/{}", PATH_LUMO_VOLUNTEER_FOLDER, PATH_VOLUNTEER_CHARACTER,
                                         EnumName(volunteer.Type()), volunteer.ID());
    const Template build = Templates::Get().Find(path);
    const int place = volunteer.IndexSlot;
    if (!build || place < 0 || place >= SlotCount || !_volunteerCharacterSleepZoneSlotTransform[place])
        return log::Error("The volunteer {} has no model to show at place {}", volunteer.ID(), place);
    Object& model = Instantiate(build, *_volunteerCharacterSleepZoneSlotTransform[place]);
    model.Require<VolunteerCharacterController>().Initialize(volunteer, *this);
}
} // namespace tov

/*
 * Opens, closes and refreshes the dashboard and switches its pages. Closing hides the panel
 * without destroying it, so each opening fills in the name, portrait, cause figures and daily
 * mission again. The figures are read from the database in tasks that are not awaited, so the
 * panel opens without them. Opening also turns on the camera rig behind the portrait, and closing
 * turns it off.
 */
#include "game/impacts/dashboard/Dashboard_Manager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/counts/Impact_InfoDisplay.h"
#include "game/impacts/missions/MissionsScreen.h"
#include "game/impacts/missions/Missions_Creator.h"
#include "game/impacts/missions/Missions_Item2D.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/objectives/Objectives_Display.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/island/avatar/Character.h"
#include "game/island/avatar/CharacterCustomization.h"
#include "game/island/avatar/CharacterManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
using Tracker = Ref<Missions_MissionTracker>;

// A failed read counts as nothing.
Task<int> ReadCount(std::string node, std::string key)
{
    const auto counts = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, node).Settled();
    co_return counts ? counts->GetValue()[key].AsInt() : 0;
}

int NumberIn(const Tracker& tracker)
{
    // Takes the first run of digits: "daily_12_b3" gives 12. An id without digits leaves an empty
    // string, and a failed parse counts as 0.
    const std::string& id = tracker->MissionId;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto first = std::ranges::find_if(id, isDigit);
    return text::ParseInt(std::string(first, std::find_if_not(first, id.end(), isDigit))).value_or(0);
}

// The lowest-numbered that has been begun, or else the lowest-numbered.
Tracker DailyToShow()
{
    // A copy, so the erasing and sorting leave the creator's list alone.
    std::vector<Tracker> dailies = Missions_Manager::Instance()->Creator()->Trackers();
    std::erase_if(dailies,
                  [](const Tracker& tracker) { return !tracker->IsRunning || !tracker->MissionRef->IsDaily(); });
    // False sorts before true, so any progress wins over a lower number: mission 5 with progress 1
    // gives (false, 5) and comes before an untouched mission 2 with (true, 2).
    std::ranges::sort(dailies, {}, [](const Tracker& tracker) {
        return std::pair(tracker->CurrentObjectif <= 0, NumberIn(tracker));
    });
    return dailies.empty() ? nullptr : dailies.front();
}
} // namespace

Task<> Dashboard_Manager::Initialize()
{
    _characterButton->Clicked.Add(*this, [this] { SwitchPanel("avatar"); });
    co_return;
}

void Dashboard_Manager::OnDestroy()
{
    if (_levelButton)
        _levelButton->SetInteractable(false);
}

void Dashboard_Manager::ClicOnMaison()
{
    if (Impacts_Manager::Instance()->IsLevelingUp())
        return;
    PlaySound("OpenMenu");
    MaisonPanel->SetActive(true);
    LogAnalytics("UIDashboardOpened");

    _characterName->SetText(PlayerManager::Instance()->Name);
    // The selection comes first, because ShowPortrait activates whichever character is selected.
    CharacterManager::Instance()->SelectCharacter(PlayerManager::Instance()->CharacterIndex);
    _characterCustomization->TakePicture(true);
    ShowPortrait();
    ShowSelectedImpact();
    ShowDailyMission();
    App_Broadcast::Broadcast(BroadcastType::onDashboardOpened);
}

void Dashboard_Manager::ShowPortrait()
{
    const Ref<CharacterManager> studio = CharacterManager::Instance();
    studio->SelectedCharacter()->GetObject().SetActive(true);
    studio->CameraRig().SetActive(true);
    _portrait->SetTexture(studio->Portrait());
}

void Dashboard_Manager::ClicOnClose()
{
    // Keeps a second call from broadcasting the closing twice.
    if (!MaisonPanel->IsActive())
        return;
    MaisonPanel->SetActive(false);
    CharacterManager::Instance()->CameraRig().SetActive(false);
    App_Broadcast::Broadcast(BroadcastType::onDashboardClosed);
}

void Dashboard_Manager::SwitchPanel(const std::string& name)
{
    // Read before the loop below, which changes which page is active.
    const bool leavesWardrobe = _tabs.at("avatar").page->IsActiveInTree() && name != "avatar";
    for (const auto& [other, tab] : _tabs)
    {
        kit::TabLook::Of(*tab.button).SetChosen(other == name);
        tab.page->SetActive(other == name);
    }
    _causeTabs->SetActive(name != "avatar");
    if (leavesWardrobe)
    {
        // The character may have been changed on the avatar page, so its picture is taken again.
        HandleEndOfFramePicture();
        ShowPortrait();
    }
    // Opening the progression page is not logged; besides avatar, that leaves dons.
    if (name != "progression")
        LogAnalytics(name == "avatar" ? "UIAvatarCustomizationOpened" : "UIMyDonationOpened");
}

void Dashboard_Manager::HandleEndOfFramePicture()
{
    Start(_characterCustomization->TakePictureEndOfFrame());
}

void Dashboard_Manager::UpdateSelectedImpactDisplay(const std::string& impactId)
{
    const auto type = Impact::TypeNamed(impactId);
    // A click on the current cause stops here, so it starts no reads and logs nothing.
    if (!type || impactId == EnumName(_selectedImpactType))
        return;
    _selectedImpactType = *type;
    ShowSelectedImpact();
    LogAnalytics("UIDashboardImpactOpened", {{AnalyticsParameters::Type, impactId}});
}

void Dashboard_Manager::ShowSelectedImpact()
{
    ShowSeedsGiven(EnumName(_selectedImpactType));
    ShowRealCount(EnumName(_selectedImpactType));
    Objectives_Manager::Instance()->ChangeSelectedImpact(_selectedImpactType);
    _objectifDisplay->Refresh(_selectedImpactType);
}

// The key is taken by value: a coroutine keeps its own copy, while a reference to the temporary
// from EnumName would dangle after the first wait.
Task<> Dashboard_Manager::ShowSeedsGiven(std::string key)
{
    const int seeds = co_await ReadCount("donations/", key);
    // Has to finish before InitializeSpecificPlayerRank, which just reads the stored rank.
    co_await Impacts_Manager::Instance()->SetScoreAndGetPlayerRank(seeds, key);
    _playerImpactDisplay->InitializeTotalCount(seeds);
    _playerImpactDisplay->InitializeSpecificPlayerRank(key);
}

Task<> Dashboard_Manager::ShowRealCount(std::string key)
{
    const int count = co_await ReadCount("real_donations/", key);
    _playerImpactDisplay->InitializeSpecificImpactCount(count);
    // The two tasks can end in either order, so this may show the rank from before the new score;
    // ShowSeedsGiven then writes it again.
    _playerImpactDisplay->InitializeSpecificPlayerRank(key);
}

void Dashboard_Manager::ShowDailyMission()
{
    // Removes the row of the last opening, so that rows don't pile up.
    _missionContentHolder->DestroyChildren();
    const Tracker daily = DailyToShow();
    _noMissionNote->SetActive(!daily);
    if (daily)
        Instantiate<Missions_Item2D>(BuildMissionRow, *_missionContentHolder, "Mission").Initialize(*daily, true);
}
} // namespace tov

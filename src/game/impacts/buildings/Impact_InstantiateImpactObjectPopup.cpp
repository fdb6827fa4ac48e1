/*
 * Lists the player's buildings, filtered by progress and by cause, and lets each row offer its
 * building's next step. The tabs and the openers all end in InitializeList, which rebuilds the
 * rows from the manager's buildings according to _inProgress and _currentImpactType. A row's
 * button closes the list and then shows the seed popup, requests an orb or a level-up, or plays
 * the finish, after which DisplayCongrats opens the congratulations.
 */
#include "game/impacts/buildings/Impact_InstantiateImpactObjectPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impact_CongratsDisplay.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/buildings/NoMoreSeedPopup.h"
#include "game/impacts/counts/CauseTabs.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/Collectable.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/DB.h"
#include "game/services/StringUtils.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
using List = Impact_InstantiateImpactObjectPopup;

void BuildRow(Object& object)
{
    auto& row = object.Add<Impact_ObjectInstantiateDisplay>();
    const kit::Box card = kit::Box(object).Height(290).Card("Card");
    row._impactRender = card.Picture("Render", {}).Pin(Align::TopLeft, {10, -6}, {200, 200});
    const kit::Box texts = card.Column("Texts", 0).Stretch({220, 22, 270, 90});
    row._collectableName = texts.Label("Name", kit::Style::Heading).Height(64).Aligned(Align::Left)->SetFontSize(44);
    row._collectableLevel = texts.Label("Level", kit::Style::Body).Aligned(Align::Left)->SetFontSize(38);
    row._collectableLocation = texts.Label("Location", kit::Style::Note).Height(56).Aligned(Align::Left);
    row._collectableRealImpactDescription =
        card.Label("Description", kit::Style::Note).Dock(Edge::Bottom, 76, {30, 0, 30, 16});

    const kit::Box place = card.Area("Action").Pin(Align::TopRight, {-22, -26}, {236, 164});
    row._give = GiveButton::AddTo(place, {236, 164});
    row._give.button->Clicked.Add(row, &Impact_ObjectInstantiateDisplay::LevelUpButtonListener);
    row._fullLevelObject = place.Icon("Done", "ui/trophy", 150);
}
} // namespace

void Impact_ObjectInstantiateDisplay::Initialize(Impact& impact)
{
    _impact = impact;
    SetTranslatedText(*_collectableName, impact.Item().NameTrId());
    _collectableLevel->SetText(LevelText(impact));
    _collectableLocation->SetText(CauseText(impact.ImpactType, "localisation"));
    _collectableRealImpactDescription->SetText(Translate(impact.Item().RealImpactDescription(), impact.LevelCount()));
    _impactRender->SetSprite(PictureOf(impact));
    _give.Show(impact);
    // A building at its last level keeps the button while an orb waits, since IsFullLevel is false
    // until the orb is collected.
    _give.button->GetObject().SetActive(!impact.IsFullLevel());
    _fullLevelObject->SetActive(impact.IsFullLevel());
}

void Impact_ObjectInstantiateDisplay::LevelUpButtonListener()
{
    const Ref<Impacts_Manager> manager = Impacts_Manager::Instance();
    Impact& impact = *_impact;
    // Returns before the list closes, so a tap during a running action changes nothing.
    if (manager->IsBusy())
        return;
    List::Instance()->ClosePanel();
    // Seeds equal to the cost are enough: 50 pass for a cost of 50, while 49 open the popup. A
    // waiting orb costs nothing.
    if (!impact.CanBeLevelUp && PlayerManager::Instance()->Seeds() < impact.Cost())
        return NoMoreSeedPopup::Instance()->Show(EnumManager::RewardType::seeds);

    Impact_SpawnedListDisplay::Instance()->DisplayByImpact(impact);
    // Comes before the orb branch, so at the last level CanBeLevelUp stays set;
    // Impact_CongratsDisplay::Collect needs it to grant the rare orb.
    if (impact.IsAtLastLevel())
        return Complete();
    if (std::exchange(impact.CanBeLevelUp, false))
        manager->RequestOrb(impact);
    else
    {
        BuildMode_Manager::Instance()->CameraMover()->TranslationToImpact(impact);
        manager->RequestLevelUp(impact);
    }
}

void Impact_ObjectInstantiateDisplay::Complete()
{
    // Stops a second tap while the camera travels. ClosePanel has already run, yet the row is
    // still used here, so closing must not destroy rows.
    _give.button->SetInteractable(false);
    // The callback holds the building and reaches the list through its singleton, not through this
    // row, because InitializeList may destroy the row before the camera arrives.
    BuildMode_Manager::Instance()->CameraMover()->MoveToImpact(*_impact, Bind<>(*_impact, [&impact = *_impact] {
        impact.PlayFinalAnimation();
        List::Instance()->DisplayCongrats(impact, 2);
    }));
}

// Keeps the last chosen side and cause, whereas the overload with a flag picks the side and sends
// an analytics event.
void List::Initialize()
{
    App_Broadcast::Broadcast(BroadcastType::onObjectifSoloOpened);
    _holder->SetActive(true);
    InitializeList(_currentImpactType);
}

void List::Initialize(bool inProgress)
{
    _holder->SetActive(true);
    UpdateImpactProgressionList(inProgress);
}

void List::UpdateImpactProgressionList(bool inProgress)
{
    DB::Log("Update Impact Display");
    _inProgress = inProgress;
    InitializeList(_currentImpactType);
    LogAnalytics("UIObjectsImpactOpened", {{AnalyticsParameters::Type, _currentImpactType},
                                           {AnalyticsParameters::Mode, inProgress ? "running" : "completed"}});
}

void List::InitializeList(std::string type)
{
    DB::Log("Initialize Impact Display");
    Open = true;
    // Brought to the form of the enum's names: "déchets" becomes "dechets" and then matches
    // TypeName.
    _currentImpactType = StringUtils::RemoveDiacritics(type);
    kit::TabLook::Of(*_inProgressTab).SetChosen(_inProgress);
    kit::TabLook::Of(*_completedTab).SetChosen(!_inProgress);

    std::vector<Ref<Impact>> impacts = Impacts_Manager::Instance()->Impacts();
    // Drops a building that belongs to the other side: in progress, true == true removes those at
    // the last level; completed, false == false removes those below it. One at its last level with
    // an orb waiting counts as completed.
    std::erase_if(impacts, [this](const Ref<Impact>& impact) {
        return impact->IsAtLastLevel() == _inProgress ||
               (_currentImpactType != "all" && impact->TypeName() != _currentImpactType);
    });
    // Rows with a waiting orb go last and the order is otherwise kept: A with orb, B, C with orb,
    // D becomes B, D, A, C.
    std::ranges::stable_partition(impacts, [](const Ref<Impact>& impact) { return !impact->CanBeLevelUp; });
    _impactListHolder->DestroyChildren();
    for (const Ref<Impact>& impact : impacts)
        Instantiate<Impact_ObjectInstantiateDisplay>(BuildRow, *_impactListHolder, impact->Item().ID)
            .Initialize(*impact);
    _emptyMessage->SetActive(impacts.empty());
}

void List::CloseWithCloseButton()
{
    // InitializeList sets Open and this clears it. Impact_CongratsDisplay::Collect tests it, so a
    // list closed by hand is not opened again after a reward.
    Open = false;
    ClosePanel();
    Impacts_Manager::Instance()->ClosePanel();
}

void List::DisplayCongrats(Impact& impact, float seconds)
{
    ClosePanel();
    After(seconds, Bind<>(impact, [&impact] { Impacts_Manager::Instance()->CongratsDisplay->Initialize(impact); }));
}

List& AddBuildingList(Object& scene)
{
    auto& list = scene.AddChild("BuildingList").Add<List>();
    const auto body = kit::Dialog(list.GetObject(), "Canvas", "p_impacts_list_title", {.height = 1440});
    list._holder = body.canvas;
    kit::AddCloseButton(body).OnClick(list, &List::CloseWithCloseButton);

    const kit::Box tabs = body.Row("Modes", 16);
    list._inProgressTab = tabs.Tab("InProgress", "p_impacts_in_progress").OnClick(list, [&list] {
        list.UpdateImpactProgressionList(true);
    });
    list._completedTab = tabs.Tab("Completed", "p_impacts_completed").OnClick(list, [&list] {
        list.UpdateImpactProgressionList(false);
    });
    // InitializeList takes "all" for no filter. A change of cause goes straight there, so the side
    // stays as it was and no analytics event is sent.
    AddCauseTabs(body, "all").Chosen.Add(list, &List::InitializeList);

    const kit::Box rows = body.Area("Rows").Flexible();
    list._impactListHolder = rows.List("List").Content();
    // Placed beside the list's content and not in it, since DestroyChildren empties that on each
    // rebuild.
    list._emptyMessage = rows.Label("Empty", kit::Style::Note, "p_impacts_list_empty").Stretch(60);
    return list;
}
} // namespace tov

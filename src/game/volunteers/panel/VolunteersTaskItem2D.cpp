/*
 * Draws one task as a row of the panel and turns taps on its buttons into calls on that task.
 * BuildTaskRow lays out the row and hands its parts to the component, and must have run before
 * Initialize, which uses them unchecked. Initialize binds a task and its center and subscribes to
 * their changes; the listeners lead to UpdateView, which redraws the row from the task's present
 * state. Start and claim taps run as coroutines inside a Flow, so that two of them do not overlap.
 */
#include "game/volunteers/panel/VolunteersTaskItem2D.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Kit.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/centers/VolunteersCenterData.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/panel/VolunteerLooks.h"
#include "game/volunteers/panel/VolunteerPopUp.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"
#include "game/volunteers/timer/TimerDisplay.h"

namespace tov
{
using kit::Style;
using kit::Tone;

void VolunteersTaskItem2D::Initialize(VolunteersTaskData& task, VolunteersCenterData& center)
{
    _taskData = task;
    _volunteersCenterData = center;
    ButtonAt(StartEntry).Clicked.Add(*this, &VolunteersTaskItem2D::ClickOnStartTask);
    ButtonAt(SkipEntry).Clicked.Add(*this, &VolunteersTaskItem2D::InitializeSkipPanel);
    ButtonAt(ClaimEntry).Clicked.Add(*this, &VolunteersTaskItem2D::ClickOnClaimTask);
    task.OnCompleteTaskAsync.Add(*this, &VolunteersTaskItem2D::UpdateView);
    task.OnUnlockAsync.Add(*this, &VolunteersTaskItem2D::UpdateView);
    task.OnClaimEndedAsync.Add(*this, &VolunteersTaskItem2D::CallBackClaimEnded);
    // This event carries no task, so a lambda stands between it and UpdateView. It brings the
    // Claim button back for the next tap.
    task.OnClaimInterrupted.Add(*this, [this] { UpdateView(); });
    // After the center and the task have taken their new names.
    App_Broadcast::OnLanguageUpdate.Add(*this, [this] {
        // The center may be gone by the time the language changes; the unlock text then keeps the
        // last name it had.
        if (_volunteersCenterData)
            _centerName = _volunteersCenterData->Name();
        UpdateView();
    });
    // The tutorial finds a task's buttons by these.
    for (const auto& [entry, name] : {std::pair{StartEntry, "start"}, {SkipEntry, "skip"}, {ClaimEntry, "claim"}})
        _buttons[entry]->Add<App_IdentifiedObject>(fmt::format("volunteers_{}_{}", name, task.ID()));

    const std::string picture =
        fmt::format("{}/{}/{}/zone_{}", VolunteersCenterController::PATH_LUMO_VOLUNTEER_FOLDER,
                    VolunteersCenterController::PATH_TASKS_SPRITE_ZONE, EnumName(task.Type()), task.ID());
    // Without a sprite of its own the task keeps the clipboard that BuildTaskRow put there.
    if (SpritePtr sprite = Assets::Get().Sprite(picture))
        _taskImage->SetSprite(std::move(sprite));
    // The cause is used as an index into four outlines. A value outside 0 to 3 would read past the
    // array, so it keeps the template's outline instead.
    const int cause = static_cast<int>(task.Type());
    if (cause >= 0 && cause < static_cast<int>(_taskOutlineSprites.size()))
        _taskOutlineImage->SetSprite(_taskOutlineSprites[cause]);
    // Set before the first UpdateView, which puts it into the unlock text; a locked task would
    // otherwise show the default "None".
    _centerName = center.Name();
    UpdateView();
}

// Entry is an unscoped enum and indexes the array directly as 0, 1 and 2, so BuildTaskRow must
// list the buttons in the enum's order.
Button& VolunteersTaskItem2D::ButtonAt(Entry entry) const
{
    return _buttons[entry]->Require<Button>();
}

void VolunteersTaskItem2D::ToggleArray(int index, const std::array<Ref<Object>, 3>& objects)
{
    // A bad index changes nothing, rather than hiding all three.
    if (index < 0 || index >= static_cast<int>(objects.size()))
        return;
    // With index 1, entries 0 and 2 are hidden and entry 1 is shown. Empty references are passed
    // over.
    for (int entry = 0; entry < static_cast<int>(objects.size()); ++entry)
        if (objects[entry])
            objects[entry]->SetActive(entry == index);
}

// The parameter is there to fit the task events; the row draws its own task whatever is passed.
// This is no coroutine: the redraw is finished when the call returns, so callers that drop the
// Task still get all of it.
Task<> VolunteersTaskItem2D::UpdateView(Ref<VolunteersTaskData> /*task*/)
{
    VolunteersTaskData* task = _taskData.Get();
    if (!task)
        return Task<>::Done();
    _titleText->SetText(task->Name());
    _ticketCostText->SetText(std::to_string(task->TicketsCost()));
    _rewardSeedText->SetText(std::to_string(task->RewardSeedsCount()));
    _durationText->SetText(Timer::DurationText(task->Duration()));
    if (!task->IsUnlocked())
    {
        _unlockText->SetText(
            text::Replace(text::Replace(Translate(ID_TRADUCTION_UNLOCKTEXT), "{CenterTitle}", _centerName), "{Level}",
                          std::to_string(task->UnlockLevel())));
        _lockOverlay->SetActive(true);
        // A locked task shows no "new" marker, whatever its flag says. Returning here leaves
        // buttons and tags as they were under the overlay.
        for (const Ref<Object>& marker : _isNewObjects)
            marker->SetActive(false);
        return Task<>::Done();
    }
    _lockOverlay->SetActive(false);
    for (const Ref<Object>& marker : _isNewObjects)
        marker->SetActive(task->IsNew);
    // Running is tested before completed, and what is neither can be started. A completed task
    // gives ClaimEntry, 2, which selects the Claim button and the "done" tag below.
    const int entry = task->IsRunning() ? SkipEntry : task->IsCompleted() ? ClaimEntry : StartEntry;
    if (entry == SkipEntry)
    {
        _timerDisplay->ShouldComputeTimer = true;
        _timerDisplay->Initialize(task->GetTimer());
    }
    ToggleArray(entry, _buttons);
    ToggleArray(entry, _tags);
    // A claim whose page waits is not made twice.
    ButtonAt(ClaimEntry).SetInteractable(task->Claim() != VolunteersTaskData::ClaimStep::PageQueued);
    return Task<>::Done();
}

// UpdateView sets the usability of Claim but not of Start, which is changed here, in the
// counterpart below and in BeginFlow.
void VolunteersTaskItem2D::ActivateStartTaskButton()
{
    ButtonAt(StartEntry).SetInteractable(true);
}

void VolunteersTaskItem2D::DesactivateStartTaskButton()
{
    ButtonAt(StartEntry).SetInteractable(false);
}

std::optional<VolunteersTaskItem2D::Flow> VolunteersTaskItem2D::BeginFlow(const char* sound, Entry button)
{
    // Tested before the sound, so a refused tap is silent. Nothing is awaited between this test
    // and the mark below, so no other coroutine gets in between them.
    if (IsVolunteersDataProcessing() || !_taskData)
        return std::nullopt;
    PlaySound(sound);
    Flow flow{MarkVolunteersProcessing()};
    ButtonAt(button).SetInteractable(false);
    return flow;
}

Task<> VolunteersTaskItem2D::ClickOnStartTask()
{
    // The local keeps the busy flag across each co_await below and gives it up when the coroutine
    // ends, on the early returns too.
    const std::optional<Flow> flow = BeginFlow("GeneralUITap", StartEntry);
    if (!flow)
        co_return;
    // Copied before the first wait, so that the later steps keep to the task that was tapped.
    const Ref<VolunteersTaskData> task = _taskData;
    bool started = false;
    try
    {
        // If StartTask throws, `started` stays false. If only the panel's step throws, it is
        // already true, and a task still running is announced below all the same.
        started = co_await task->StartTask();
        if (started)
            if (const auto display = VolunteersCenterDisplayManager::Instance(); display->_volunteerCenterPanel)
                co_await display->_volunteerCenterPanel->StartTaskClicked(task);
    }
    catch (const std::exception& error)
    {
        log::Error("The task {} did not start well: {}", task->ID(), error.what());
    }
    // A start that no volunteer could take was taken back.
    if (started && task->IsRunning())
    {
        _timerDisplay->ShouldComputeTimer = true;
        _timerDisplay->Initialize(task->GetTimer());
        App_Broadcast::Broadcast(BroadcastType::onVolunteersTaskStarted);
    }
    co_await UpdateView();
    // Raised after a failed start as well, once the row is redrawn and while the busy flag is
    // still held.
    co_await OnEndStartTask.Raise(task);
}

// Only opens the pop-up, so it neither checks nor takes the busy flag.
void VolunteersTaskItem2D::InitializeSkipPanel()
{
    PlaySound("GeneralUITap");
    if (const auto display = VolunteersCenterDisplayManager::Instance();
        display && display->volunteerPopUp && _taskData)
        display->volunteerPopUp->OpenPopUp(*_taskData);
}

Task<> VolunteersTaskItem2D::ClickOnClaimTask()
{
    const std::optional<Flow> flow = BeginFlow("GameplayBonus", ClaimEntry);
    if (!flow)
        co_return;
    const Ref<VolunteersTaskData> task = _taskData;
    try
    {
        co_await task->StartClaimTask();
    }
    catch (const std::exception& error)
    {
        log::Error("The task {} could not be claimed: {}", task->ID(), error.what());
    }
    // Gives the Claim button back unless the reward page is now waiting, in which case it stays
    // unusable.
    co_await UpdateView();
}

Task<> VolunteersTaskItem2D::CallBackClaimEnded(Ref<VolunteersTaskData> /*task*/)
{
    co_await UpdateView();
    ButtonAt(ClaimEntry).SetInteractable(true);
    // The task is idle again, so UpdateView has just hidden this button; its position still tells
    // listeners where the claim was made.
    const Vec3 place = _buttons[ClaimEntry]->Position();
    OnClaimEnded.Raise(Vec2(place.x, place.y));
}

void BuildTaskRow(Object& row)
{
    auto& item = row.Add<VolunteersTaskItem2D>();
    const auto card = kit::Box(row).Height(206).Card("Card");

    const kit::Box picture = card.Area("Picture").Pin(Align::Left, {18, 0}, {170, 170});
    item._taskOutlineImage = picture.Picture("Outline", "volunteers/outline_abeilles").Stretch();
    // One outline for each cause, from which Initialize picks; the picture above only fills in
    // until then.
    item._taskOutlineSprites = volunteer_looks::CausePictures("outline");
    item._taskImage = picture.Picture("Image", "ui/clipboard").Stretch({34, 34, 34, 34});
    const auto isNew = picture.Badge("New").CenterOn(Align::TopLeft, {50, -10}, {136, 56});
    SetTranslatedText(*isNew, "p_volunteer_new");
    isNew->SetFontSize(30).ShrinkToFit(26);
    item._isNewObjects = {isNew.Root()};

    // The picture spans 18 to 188 from the left, so text starts at 206, another 18 further on.
    const auto title = card.Label("Title", Style::Heading).Stretch({206, 14, 270, 110}).Aligned(Align::Left);
    title->SetFontSize(42).SetLineSpacing(0.85f).ShrinkToFit(32);
    item._titleText = title;
    const kit::Box facts = card.Row("Facts", 22).Pin(Align::BottomLeft, {206, 22}, {420, 64});
    const kit::Box duration = facts.Row("Duration", 8).Fit();
    duration.Icon("Clock", "ui/clock", 52);
    item._durationText = duration.Text("Time", Style::Number, "-")->SetFontSize(36).SetWrap(false);
    const auto seeds = facts.Amount("Seeds", "ui/seed", Style::Number, 56);
    seeds->SetFontSize(38);
    item._rewardSeedText = seeds;

    // Of the 180 in height, tags take 58 at the top and buttons 112 at the bottom, which leaves 10
    // between them.
    const kit::Box actions = card.Area("Actions").Pin(Align::Right, {-18, 0}, {250, 180});
    const kit::Box tags = actions.Area("Tags").Dock(Edge::Top, 58);
    const auto cost = tags.Amount("Cost", "ui/ticket", Style::Number, 56).Aligned(Align::Center);
    cost->SetFontSize(40);
    item._ticketCostText = cost;
    const auto busy = tags.Label("Busy", Style::Note, "p_volunteer_busy").Stretch().Hidden();
    busy->SetColor(palette::Orange).SetFontSize(38);
    const auto done = tags.Label("Done", Style::Note, "p_volunteer_done").Stretch().Hidden();
    done->SetColor(palette::Leaf).SetFontSize(38);
    // In the order of Entry: cost for Start, busy for Skip, done for Claim. The last two begin
    // hidden, so a fresh row looks startable.
    item._tags = {cost.Root(), busy.Root(), done.Root()};

    const kit::Box buttons = actions.Area("Buttons").Dock(Edge::Bottom, 112);
    const auto start = buttons.Button("Start", "p_volunteer_start").Stretch().Id("volunteers_task_start");
    const auto skip = buttons.BlankButton("Skip", Tone::Blue).Stretch().Hidden();
    const kit::Box countdown = skip.Row("Countdown", 10).Stretch({16, 0, 16, 0}).Aligned(Align::Center);
    countdown.Icon("Clock", "ui/clock", 56);
    auto& display = countdown.Add<TimerDisplay>();
    display._is2DUIElement = true;
    display._countDownText = countdown.Text("Time", Style::Caption, "-")->SetFontSize(40).SetWrap(false);
    item._timerDisplay = display;
    const auto claim = buttons.Button("Claim", "p_volunteer_claim", Tone::Orange).Stretch().Hidden();
    // The same order as the tags, because UpdateView selects from both arrays with one index.
    item._buttons = {start.Root(), skip.Root(), claim.Root()};

    // Covers the whole card, and stays hidden until UpdateView meets a locked task.
    const auto lock = card.Shape("Lock", palette::Ink.WithAlpha(0.55f), 36).Stretch().Hidden();
    lock.Icon("Padlock", "ui/lock", 96).CenterOn(Align::Right, {-120, 0}, {96, 96});
    const auto unlock = lock.Label("Unlock", Style::Heading).Stretch({206, 20, 250, 20}).Aligned(Align::Left);
    unlock->SetColor(palette::White).SetFontSize(38).ShrinkToFit(32);
    item._unlockText = unlock;
    item._lockOverlay = lock;
}
} // namespace tov

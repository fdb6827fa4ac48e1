#pragma once

#include "core/AsyncEvent.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"

#include <array>

namespace tov
{
class Button;
class Image;
class Label;
class TimerDisplay;
class VolunteersCenterData;
class VolunteersTaskData;

// One task of the shown center, as a row of the panel: what it costs, lasts and pays, and its three actions. Start
// sends a free volunteer for tickets, Skip offers to finish it at once, and Claim collects a finished one.
class VolunteersTaskItem2D : public Component
{
public:
    static constexpr const char* ID_TRADUCTION_UNLOCKTEXT = "Lumo_Volunteers_Tasks_UnlockText";
    enum Entry
    {
        StartEntry,
        SkipEntry,
        ClaimEntry
    };

    void Initialize(VolunteersTaskData& task, VolunteersCenterData& center);
    Task<> UpdateView(Ref<VolunteersTaskData> task = {});
    Task<> CallBackClaimEnded(Ref<VolunteersTaskData> task);
    void ActivateStartTaskButton();
    void DesactivateStartTaskButton();
    // Shows entry `index` alone.
    static void ToggleArray(int index, const std::array<Ref<Object>, 3>& objects);

    Task<> ClickOnStartTask();
    void InitializeSkipPanel();
    Task<> ClickOnClaimTask();

    VolunteersTaskData* TaskData() const { return _taskData.Get(); }

    Ref<Label> _titleText;
    Ref<Label> _ticketCostText;
    Ref<Label> _durationText;
    Ref<Label> _rewardSeedText;
    Ref<Label> _unlockText;
    std::vector<Ref<Object>> _isNewObjects;
    Ref<TimerDisplay> _timerDisplay;
    Ref<Image> _taskOutlineImage;
    Ref<Image> _taskImage;
    // By cause.
    std::array<SpritePtr, 4> _taskOutlineSprites;
    // Start, Skip and Claim, and the tags of the same states.
    std::array<Ref<Object>, 3> _buttons;
    std::array<Ref<Object>, 3> _tags;
    Ref<Object> _lockOverlay;

    // Raised at the end of a start, which waits for its listeners.
    AsyncEvent<Ref<VolunteersTaskData>> OnEndStartTask;
    // With where the Claim button is, once a claim of this task has ended.
    Event<Vec2> OnClaimEnded;

private:
    // A start or a claim holds the volunteers' busy flag, if there is one, for as long as it runs.
    struct Flow
    {
        std::optional<LumoVolunteersDatabase::Processing> processing;
    };

    Button& ButtonAt(Entry entry) const;
    // Empty while any row's start or claim runs, for they go one at a time; else it plays the sound and makes the
    // button unusable.
    std::optional<Flow> BeginFlow(const char* sound, Entry button);

    Ref<VolunteersTaskData> _taskData;
    Ref<VolunteersCenterData> _volunteersCenterData;
    std::string _centerName = "None";
};

// The template of a row.
void BuildTaskRow(Object& row);
} // namespace tov

// The centers' catalogue items on the island, and the scenes of their tasks and volunteers.
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/model/Models.h"
#include "engine/scene/Template.h"
#include "engine/ui/WorldText.h"
#include "game/island/world/Button3D.h"
#include "game/island/world/FloatingIcon.h"
#include "game/island/world/IdleMotion.h"
#include "game/island/world/ItemTemplates.h"
#include "game/kit/Theme.h"
#include "game/player/effects/EventComponents.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/volunteers/centers/VolunteerCenterIcon3D.h"
#include "game/volunteers/centers/VolunteerSceneParts.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/centers/VolunteersTaskAudioController.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/tasks/VolunteersTaskData.h"
#include "game/volunteers/timer/TimerDisplay.h"

namespace tov
{
namespace
{
using EcologicalType = EnumManager::EcologicalType;
using Audio = VolunteersTaskAudioController;
using Sound = Audio::ISoundID;

// The causes that have a center. TypeOfId, the catalogue items and the task pictures all go
// through this list, so the assets of a cause left out of it are not registered.
constexpr EcologicalType Types[] = {EcologicalType::abeilles, EcologicalType::animaux, EcologicalType::dechets,
                                    EcologicalType::reforestation};
// The highest LevelN part that BuildCenter looks for in a model; the levels a center can reach
// come from the thresholds instead.
constexpr int LevelCount = 5;

// The cause of an id that starts with its prefix, such as "abe_task_001".
std::optional<EcologicalType> TypeOfId(std::string_view id)
{
    for (const EcologicalType type : Types)
        if (id.starts_with(LumoVolunteersDatabase::GetPrefixByType(type) + "_"))
            return type;
    return std::nullopt;
}

std::string FolderPath(std::string_view folder, EcologicalType type)
{
    // The same scheme as in CreateZone and CreateVolunteer, which look these paths up; a change on
    // one side alone leaves them without a template. The closing slash lets callers append the
    // name directly.
    return fmt::format("{}/{}/{}/", VolunteersCenterController::PATH_LUMO_VOLUNTEER_FOLDER, folder, EnumName(type));
}

void AddCountdown(Object& icons, VolunteerCenterIcon3D& icon, EcologicalType type)
{
    // Hidden at first, like the reward icon: the center icon is the one that shows until the
    // controller picks another.
    Object& countdown = icons.AddChild("Countdown").SetActive(false);
    auto& display = countdown.Add<TimerDisplay>();
    display._timerBackground = FloatingIcon::AddSprite(countdown, "Dial", "world/dial", 1.15f, 0).GetObject();
    display._timerProgressionSprite = FloatingIcon::AddSprite(countdown, "Progress", "world/dial_ring", 1.15f, 1);
    FloatingIcon::AddSprite(countdown, "Cause", "ui/" + EnumName(type), 0.56f, 2);
    auto& text = countdown.AddChild("Time").SetLocalPosition({0, 0.85f, 0}).Add<WorldText>();
    text.SetFont(Font::ExtraBold).SetFontSize(52).SetOutline(7, palette::Ink);
    text._alwaysOnTop = true;
    display._countDownWorldText = text;
    // The icon reaches the countdown through this display, so its background, progress sprite and
    // text are all set beforehand.
    icon._timerDisplay = display;
}

void AddIcon(Object& item, VolunteersCenterController& controller, EcologicalType type)
{
    // The three icons and the tap area hang under this one object, which becomes the controller's
    // _iconObject and is the one switched off in build mode.
    Object& icons = FloatingIcon::AddTo(item).SetScale(1.15f);
    auto& icon = icons.Add<VolunteerCenterIcon3D>();
    icon._visibleEvents = icons.Add<OnVisibilityEvent>();
    Object& centerIcon = icons.AddChild("CenterIcon");
    FloatingIcon::AddBubble(centerIcon, "ui/" + EnumName(type));
    icon._iconCenter = centerIcon;
    Object& rewardIcon = icons.AddChild("RewardIcon").SetActive(false);
    FloatingIcon::AddBubble(rewardIcon, "ui/gift");
    icon._iconReward = rewardIcon;
    AddCountdown(icons, icon, type);

    // The tap area is a child of its own beside the icons, so it does not depend on which of them
    // is showing.
    Object& tap = icons.AddChild("Tap");
    tap.Add<SphereCollider>(0.85f)._isTrigger = true;
    // The building under the icon answers too.
    tap.Add<BoxCollider>(Vec3(2.2f, 2.4f, 1.6f), Vec3(0, -2.2f, -0.4f))._isTrigger = true;
    // VolunteersCenterController::Subscribe listens to this button to open the panel.
    icon._button3D = tap.Add<Button3D>();
    tap.Add<App_IdentifiedObject>("volunteers_center_" + EnumName(type));
    // The controller's OnCreate uses both fields without testing them, so they must be set before
    // it runs.
    controller._volunteerCenterIcon3D = icon;
    controller._iconObject = icons;
}

void BuildCenter(Object& item, EcologicalType type)
{
    // An item elsewhere keeps its plain model. Without a controller it neither deploys the center
    // nor listens to it.
    if (!item_templates::IsOnIsland(item))
        return;
    auto& skin = item.Add<VolunteerCenterSkinController>();
    // The parts add up: at level 3, Level1 to Level3 show together, because they go in as
    // ModulableAsset. The position in the array decides the level, so a model must number its
    // parts from 1 without a gap.
    for (int level = 1; level <= LevelCount; ++level)
        if (Object* part = item.FindBelow(fmt::format("Level{}", level)))
            skin._assetByLevelScrutcArray.push_back({.ModulableAsset = {*part}});

    auto& controller = item.Add<VolunteersCenterController>();
    // The controller finds its center by this type when it is created, and passes it to the panel
    // on a tap.
    controller._type = type;
    controller._volunteerCenterSkinController = skin;
    // The names count from 0, so a model carries Zone0 to Zone2, Work0 to Work2 and Rest0 to
    // Rest2. The controller tests the zone and rest transforms before it builds on them.
    for (int slot = 0; slot < VolunteersCenterController::SlotCount; ++slot)
    {
        controller._volunteerTaskZoneSlotTransform[slot] = item.FindBelow(fmt::format("Zone{}", slot));
        controller._volunteerCharacterWorkZoneSlotTransform[slot] = item.FindBelow(fmt::format("Work{}", slot));
        controller._volunteerCharacterSleepZoneSlotTransform[slot] = item.FindBelow(fmt::format("Rest{}", slot));
    }
    AddIcon(item, controller, type);
}

// A sound of a task's scene, and the operation of the audio controller that its animation calls.
struct Cue
{
    // Both fields must name the same sound: the id decides which clip BuildZone puts in the
    // library, and the operation is what the animation calls.
    Sound id;
    void (Audio::*play)();
};

// Two sounds for each task's scene, at its key's number.
std::pair<Cue, Cue> SoundsOf(EcologicalType type, int index)
{
    // Built on the first call and shared afterwards. Each cause of Types needs an entry with five
    // pairs, because at() throws for a type that is missing.
    static const std::map<EcologicalType, std::array<std::pair<Cue, Cue>, 5>> sounds = {
        {EcologicalType::abeilles,
         {{{Cue{Sound::Water, &Audio::PlayWaterSound}, Cue{Sound::Plop, &Audio::PlayPlopSound}},
           {Cue{Sound::Sparkling, &Audio::PlaySparklingSound}, Cue{Sound::SoftImpact, &Audio::PlaySoftImpactSound}},
           {Cue{Sound::Hammer1, &Audio::PlayHammer1Sound}, Cue{Sound::Hammer2, &Audio::PlayHammer2Sound}},
           {Cue{Sound::Poof, &Audio::PlayPoofSound}, Cue{Sound::Bubble, &Audio::PlayBubbleSound}},
           {Cue{Sound::Harp, &Audio::PlayHarpSound}, Cue{Sound::Spell, &Audio::PlaySpellSound}}}}},
        {EcologicalType::animaux,
         {{{Cue{Sound::Meow, &Audio::PlayMeowSound}, Cue{Sound::CatEating, &Audio::PlayCatEatingSound}},
           {Cue{Sound::Brush, &Audio::PlayBrushSound}, Cue{Sound::Bark, &Audio::PlayBarkSound}},
           {Cue{Sound::DoorOpens, &Audio::PlayDoorOpensSound}, Cue{Sound::DoorCloses, &Audio::PlayDoorClosesSound}},
           {Cue{Sound::Bark, &Audio::PlayBarkSound}, Cue{Sound::DogEating, &Audio::PlayDogEatingSound}},
           {Cue{Sound::Wink, &Audio::PlayWinkSound}, Cue{Sound::BookCloseOpen, &Audio::PlayBookCloseOpenSound}}}}},
        {EcologicalType::dechets,
         {{{Cue{Sound::PlasticShakes, &Audio::PlayPlasticShakesSound}, Cue{Sound::Land, &Audio::PlayLandSound}},
           {Cue{Sound::Plop, &Audio::PlayPlopSound}, Cue{Sound::PlasticShakes, &Audio::PlayPlasticShakesSound}},
           {Cue{Sound::Hammer1, &Audio::PlayHammer1Sound}, Cue{Sound::Hammer2, &Audio::PlayHammer2Sound}},
           {Cue{Sound::Brush, &Audio::PlayBrushSound}, Cue{Sound::BrushImpactFloor, &Audio::PlayBrushImpactFloorSound}},
           {Cue{Sound::TurnPage, &Audio::PlayTurnPageSound}, Cue{Sound::Writing, &Audio::PlayWritingSound}}}}},
        {EcologicalType::reforestation,
         {{{Cue{Sound::Water, &Audio::PlayWaterSound}, Cue{Sound::Bubble, &Audio::PlayBubbleSound}},
           {Cue{Sound::SoftImpact, &Audio::PlaySoftImpactSound}, Cue{Sound::Plop, &Audio::PlayPlopSound}},
           {Cue{Sound::Prune1, &Audio::PlayPrune1Sound}, Cue{Sound::Prune2, &Audio::PlayPrune2Sound}},
           {Cue{Sound::SoftImpact, &Audio::PlaySoftImpactSound}, Cue{Sound::Sparkling, &Audio::PlaySparklingSound}},
           {Cue{Sound::Writing, &Audio::PlayWritingSound}, Cue{Sound::TurnPage, &Audio::PlayTurnPageSound}}}}}};
    // Numbers outside the table take the nearest pair: 7 uses the one at 4, and -1 the one at 0.
    return sounds.at(type)[std::clamp(index, 0, 4)];
}

// Runs when the template is instantiated, not when it is registered. CreateZone then hands the
// task to the controller added at the end.
void BuildZone(Object& zone, const std::string& id, EcologicalType type)
{
    Object& model = LoadModel(zone, "volunteers/zones/" + id);
    IdleMotion::AddIfNeeded(model);
    auto& audio = zone.Add<VolunteersTaskAudioController>();
    // An id without a usable number falls back to the first pair of its cause.
    const auto [first, second] = SoundsOf(type, VolunteersTaskData::IndexOfKey(id).value_or(0));
    // The library is made from the two sounds this scene plays, not from the whole set.
    audio._audioClips = VolunteersTaskAudioController::Library({first.id, second.id});
    // In each loop of 8 the first sound is called at 1.5 and the second at 4.5. The cues are
    // copied into the callbacks because first and second are gone once this function returns; the
    // audio controller is captured by reference, as it is a component of the zone.
    model.Add<Animator>().Add("Work", Clip::Looping(8)
                                          .Breathe("", {0.03f, 0.05f, 0.03f}, 4)
                                          .Call(1.5f, audio, [&audio, first] { (audio.*first.play)(); })
                                          .Call(4.5f, audio, [&audio, second] { (audio.*second.play)(); }));
    // CreateZone requires this component right after instantiation, so the template must add it.
    zone.Add<VolunteersTaskZoneController>();
}

// The three looping clips are for rest, work and a finished task, and are played by name, so a
// renamed clip must be renamed where it is played. The blink period at the end follows the id's
// number: an index of 2 gives 3.5 + 0.8 = 4.3, and an id without a number gives 3.5.
void BuildVolunteer(Object& volunteer, const std::string& id)
{
    Object& model = LoadModel(volunteer, "volunteers/people/" + id);
    model.Add<Animator>()
        .Add("Idle_sleep", Clip::Looping(3.2f).Breathe("Body", {0.03f, 0.05f, 0.03f}).Sway("Head", {8, 0, 6}))
        .Add("Idle_busy", Clip::Looping(0.8f)
                              .Bob("Figure", {0, 0.04f, 0})
                              .Sway("ArmRight", {50, 0, 0})
                              .Sway("ArmLeft", {-30, 0, 0}, 1, 0.5f))
        .Add(
            "Idle_done",
            Clip::Looping(1.1f).Bob("Figure", {0, 0.12f, 0}).Sway("ArmRight", {0, 0, 40}).Sway("ArmLeft", {0, 0, -40}));
    // CreateVolunteer requires this component right after instantiation and gives it the volunteer
    // and the center's controller.
    volunteer.Add<VolunteerCharacterController>();
    // Each volunteer of a center blinks at its own pace.
    model.Add<VolunteerBlink>()._period =
        3.5f + 0.4f * static_cast<float>(VolunteersTaskData::IndexOfKey(id).value_or(0));
}

void RegisterScenes()
{
    // The asset list decides which zones exist: a new model under this folder gets its template
    // without a change here, provided that its name starts with the prefix of a cause.
    for (const std::string& path : Assets::Get().List("models/volunteers/zones"))
    {
        // Keeps what follows the last slash, so "models/volunteers/zones/abe_task_001" gives
        // "abe_task_001". A path without a slash stays whole, since npos + 1 is 0.
        const std::string id = path.substr(path.rfind('/') + 1);
        // The builder runs long after this loop has moved on, so it holds copies of the id and the
        // type.
        if (const std::optional<EcologicalType> type = TypeOfId(id))
            Templates::Get().Register(FolderPath(VolunteersCenterController::PATH_TASKS_ZONE, *type) + "zone_" + id,
                                      [id, type = *type](Object& zone) { BuildZone(zone, id, type); });
    }
    for (const std::string& path : Assets::Get().List("models/volunteers/people"))
    {
        const std::string id = path.substr(path.rfind('/') + 1);
        // Volunteers are registered under their bare id, without the "zone_" that the task scenes
        // carry, just as CreateVolunteer asks for them.
        if (const std::optional<EcologicalType> type = TypeOfId(id))
            Templates::Get().Register(FolderPath(VolunteersCenterController::PATH_VOLUNTEER_CHARACTER, *type) + id,
                                      [id](Object& volunteer) { BuildVolunteer(volunteer, id); });
    }
    // The pictures of the tasks are those of their scenes.
    for (const EcologicalType type : Types)
        Assets::Get().ProvideSprites(FolderPath(VolunteersCenterController::PATH_TASKS_SPRITE_ZONE, type) + "zone_",
                                     [](const std::string& id) -> SpritePtr {
                                         const std::string model = "volunteers/zones/" + id;
                                         // A task without a model has no picture, and the null
                                         // result says so to the caller.
                                         return Models::Get().Has(model) ? Models::Get().FindSprite(model) : nullptr;
                                     });
}
} // namespace

void RegisterVolunteerCenters()
{
    // The builder is tied to an item type named by the cause's prefix, such as
    // "VolunteersCenter_abe", and runs for each item of that type.
    for (const EcologicalType type : Types)
        item_templates::ExtendType("VolunteersCenter_" + LumoVolunteersDatabase::GetPrefixByType(type),
                                   [type](Object& item, const std::string&) { BuildCenter(item, type); });
    // The templates must be registered before a center is created on the island, since its
    // controller looks up zones and volunteers at once and reports a failure when there is none.
    RegisterScenes();
}
} // namespace tov
